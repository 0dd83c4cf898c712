#pragma once

#include <string>

#include "platform/store/SaveCarrier.h"

// The desktop's way to move a save: the export is the file velmora-save.txt in the save's
// folder (written whole, then renamed into place), and the import reads that same file, which
// the player puts there from the other device. Answers come at once.
class FileSaveCarrier final : public SaveCarrier {
public:
    static constexpr const char* kFileName = "velmora-save.txt";

    explicit FileSaveCarrier(std::string folder);

    void Send(std::string text, const Words& words, std::function<void(Sent)> done) override;
    void Receive(const Words& words, std::size_t maxBytes,
                 std::function<void(Received)> got) override;

    const std::string& path() const { return path_; }

    // Writes text to path whole or not at all (a file beside it, renamed over it); why not.
    static std::string WriteWhole(const std::string& path, const std::string& text);
    // Reads a file of at most maxBytes bytes.
    static Received ReadFrom(const std::string& path, std::size_t maxBytes);

private:
    std::string path_;
};
