/*
 * Moves a save out of and into the game through one text file, whose path is fixed at
 * construction. Send and Receive finish the file work and call their callback before returning.
 * The static helpers do that work and report failure as text, so an empty error from WriteWhole is
 * what Send turns into ok.
 */
#include "platform/store/FileSaveCarrier.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/engine/TextFile.h"
#include "platform/store/SaveFolder.h"

FileSaveCarrier::FileSaveCarrier(std::string folder)
    : path_((std::filesystem::path(std::move(folder)) / kFileName).string()) {}

void FileSaveCarrier::Send(std::string text, const Words&, std::function<void(Sent)> done) {
    Sent sent;
    sent.error = WriteWhole(path_, text);
    sent.ok = sent.error.empty();
    sent.where = path_;
    done(std::move(sent));
}

void FileSaveCarrier::Receive(const Words&, std::size_t maxBytes,
                              std::function<void(Received)> got) {
    got(ReadFrom(path_, maxBytes));
}

std::string FileSaveCarrier::WriteWhole(const std::string& path, const std::string& text) {
    const std::string fresh = path + ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so a full disk may show only now; the check
        // below has to come after it.
        out.close();
        if (!out) {
            SaveFolder::Remove(fresh);
            return "cannot write '" + fresh + "'";
        }
    }
    // A link or a folder where the file belongs is not written through.
    if (SaveFolder::Exists(path) && !SaveFolder::IsPlainFile(path)) {
        SaveFolder::Remove(fresh);
        return "'" + path + "' is not a plain file";
    }
    // Up to this step the old file is untouched, so a failed write costs only the .new file.
    if (!SaveFolder::Replace(fresh, path)) {
        SaveFolder::Remove(fresh);
        return "cannot put '" + path + "' in place";
    }
    return {};
}

SaveCarrier::Received FileSaveCarrier::ReadFrom(const std::string& path, std::size_t maxBytes) {
    Received received;
    received.where = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // An absent file is flagged apart from the other failures, so the caller can tell "nothing
        // there yet" from "there but unreadable".
        received.missing = true;
        received.error = "there is no file '" + path + "'";
        return received;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        received.error = "'" + path + "' is not a file";
        return received;
    }
    TextFile::Result file = TextFile::Read(path, maxBytes, "the save text");
    if (!file.ok) {
        received.tooLong = std::filesystem::file_size(path, ec) > maxBytes;
        received.error = file.error;
        return received;
    }
    received.text = std::move(file.text);
    return received;
}
