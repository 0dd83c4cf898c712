#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A whole file that a run is told to read from outside (a play script, ad settings), read up
// to a size it may hold: a file far larger than that, or a device that never ends
// (/dev/zero, /dev/urandom), is a clear error instead of a read that eats memory without end.
class TextFile {
public:
    struct Result {
        bool ok = false;
        std::string text;   // the file's bytes, when ok
        std::string error;  // "the script 's.txt' holds more than 16 MiB", when not
    };

    // `what` names the file in the error ("the script"); maxBytes is the most it may hold.
    static Result Read(const std::string& path, std::size_t maxBytes, std::string_view what);

    // "16 MiB", "64 KiB", "512 bytes".
    static std::string SizeText(std::size_t bytes);
};
