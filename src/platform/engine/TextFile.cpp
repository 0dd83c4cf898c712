/*
 * Reads a file in chunks up to a caller's limit and reports failure as a ready message instead of
 * throwing. Text is dropped on a failure, so a result never carries part of a file.
 */
#include "platform/engine/TextFile.h"

#include <fstream>

TextFile::Result TextFile::Read(const std::string& path, std::size_t maxBytes,
                                std::string_view what) {
    Result result;
    const std::string named = std::string(what) + " '" + path + "'";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot read " + named;
        return result;
    }
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        result.text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so memory passes the limit by at most one 64 KiB chunk; a file
        // of exactly maxBytes is accepted.
        if (result.text.size() > maxBytes) {
            result.text.clear();
            result.error = named + " holds more than " + SizeText(maxBytes);
            return result;
        }
    }
    if (in.bad()) {
        result.text.clear();
        result.error = "cannot read " + named;
        return result;
    }
    result.ok = true;
    return result;
}

// Only exact multiples get the larger unit: 65536 gives "64 KiB", but 1536 stays "1536 bytes".
std::string TextFile::SizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
        return std::to_string(bytes / (1024 * 1024)) + " MiB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return std::to_string(bytes / 1024) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}
