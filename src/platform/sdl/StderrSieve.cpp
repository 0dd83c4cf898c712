/*
 * Points descriptor 2 at a temporary file, so output from the whole process lands there, and
 * replays it through the prefix test on destruction. If the setup fails, held_ stays null and
 * standard error is left unfiltered. Overlapping sieves must end in reverse order, since each
 * restores the descriptor it found.
 */
#include "platform/sdl/StderrSieve.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// An unnamed file in the temporary folder ($TMPDIR, else /tmp): std::tmpfile would always
// use /tmp, which a sandbox may not let us write.
std::FILE* HeldFile() {
    std::error_code ec;
    const std::filesystem::path named = std::filesystem::temp_directory_path(ec);
    for (const std::filesystem::path& folder :
         {ec ? std::filesystem::path("/tmp") : named, std::filesystem::path("/tmp")}) {
        std::string pattern = (folder / "velmora-stderr-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            continue;
        }
        // The open descriptor keeps the nameless file alive, so none is left behind even after a
        // crash.
        unlink(pattern.c_str());
        if (std::FILE* file = fdopen(fd, "w+")) {
            return file;
        }
        close(fd);
    }
    return nullptr;
}

}  // namespace

// Only a view of the prefix is kept, so its text must outlive the sieve.
StderrSieve::StderrSieve(std::string_view dropPrefix) : prefix_(dropPrefix) {
    std::fflush(stderr);
    held_ = HeldFile();
    if (held_ == nullptr)
        return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            close(saved_);
        saved_ = -1;
        std::fclose(held_);
        held_ = nullptr;
    }
}

StderrSieve::~StderrSieve() {
    if (held_ == nullptr)
        return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::rewind(held_);
    std::string line;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, held_) != nullptr) {
        // A pass reads at most 511 characters, so a 1200-character line is joined from three
        // pieces before its start is tested.
        line += buffer;
        if (line.back() != '\n' && !std::feof(held_))
            continue;  // a line longer than the buffer: read on
        if (line.compare(0, prefix_.size(), prefix_) != 0) {
            std::fputs(line.c_str(), stderr);
        }
        line.clear();
    }
    std::fflush(stderr);
    std::fclose(held_);
}
