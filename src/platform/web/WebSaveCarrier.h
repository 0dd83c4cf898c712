#pragma once

#include <functional>
#include <map>

#include "platform/store/SaveCarrier.h"

// The web page's way to move a save (web/velmora_transfer.js): an export goes to the clipboard,
// and where the browser does not let the page write it, a box on the page holds the text for the
// player to copy; an import is pasted into a box on the page. The page's answers reach the game
// on the main thread at the start of a frame, like every other callback.
class WebSaveCarrier final : public SaveCarrier {
public:
    WebSaveCarrier();
    ~WebSaveCarrier() override;
    WebSaveCarrier(const WebSaveCarrier&) = delete;
    WebSaveCarrier& operator=(const WebSaveCarrier&) = delete;

    void Send(std::string text, const Words& words,
              std::function<void(SaveCarrier::Sent)> done) override;
    void Receive(const Words& words, std::size_t maxBytes,
                 std::function<void(Received)> got) override;

    // The page's answers (called from JavaScript): `how` 1 copied, 0 closed, -1 failed.
    static void OnSent(int id, int how, const char* error);
    // `how` 1 a text, 0 the box closed, 2 a text longer than allowed.
    static void OnReceived(int id, int how, const char* text, int length);

private:
    std::map<int, std::function<void(SaveCarrier::Sent)>> sends_;
    std::map<int, std::function<void(SaveCarrier::Received)>> receives_;
    int nextId_ = 1;
    static inline WebSaveCarrier* current_ = nullptr;
};
