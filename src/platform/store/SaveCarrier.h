#pragma once

#include <functional>
#include <optional>
#include <string>

// How an exported save leaves the game and how an imported one comes in: a file beside the
// save on the desktop (FileSaveCarrier), the clipboard and a box to paste into on a web page
// (WebSaveCarrier). The answers are called on the main thread, at once or in a later frame.
// The launcher installs the carrier of its platform; until then every send and receive fails.
class SaveCarrier {
public:
    // What a page's own box says, in the player's language (a file carrier shows none).
    struct Words {
        std::string title;    // what the box asks of the player
        std::string confirm;  // its button that goes on ("复制", "导入")
        std::string cancel;   // its button that closes it
    };

    struct Sent {
        bool ok = false;
        std::string where;  // the file written; empty for the clipboard
        std::string error;  // why not, for the log
    };

    struct Received {
        std::optional<std::string> text;  // none: there is no text (error says why) or the
                                          // player closed the box (error empty)
        std::string where;                // the file read, for the player; empty on a page
        std::string error;
        bool missing = false;  // the file is not there
        bool tooLong = false;  // longer than a save can be
    };

    virtual ~SaveCarrier() = default;

    // Hands the text to the player; a page that may not write the clipboard shows it in a box
    // with `words` for the player to copy.
    virtual void Send(std::string text, const Words& words, std::function<void(Sent)> done) = 0;
    // Asks the player for a text of at most maxBytes bytes.
    virtual void Receive(const Words& words, std::size_t maxBytes,
                         std::function<void(Received)> got) = 0;

    // The carrier in use (nullptr: none).
    static void Use(SaveCarrier* carrier);
    static SaveCarrier& Current();
};
