#pragma once

#include <stdexcept>
#include <string>

// A record of the game's shipped content (field table, shop records, seed-shop table) that
// cannot be used, found when the content is read at start. The message names the file and the
// line: "assets/config/seed_shop.txt:7: unknown effect 'Profet'".
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what),
          file_(file),
          line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};
