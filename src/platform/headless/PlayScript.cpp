/*
 * Turns script text into a list of commands, or into one complaint that names the line. ParseFile
 * reads the file and hands its text to Parse, which walks it line by line; ParseLine splits each
 * line into words and lets the verb's own parser check them. The first bad line ends the parse.
 */
#include "platform/headless/PlayScript.h"

#include <filesystem>

#include "platform/engine/TextFile.h"
#include "platform/headless/ScriptVerbs.h"

namespace {

// Runs of spaces and tabs count as one separator, so no word is empty. The words are views into
// `line` and last only as long as its text.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is dropped only at the end, where files with CRLF line ends leave one.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Parses one non-empty, non-comment line; gives the complaint, empty when good.
std::string ParseLine(std::string_view line, ScriptCommand& c) {
    const std::vector<std::string_view> w = Split(line);
    // Needs at least one word; Parse ensures this by skipping lines that are empty once trimmed.
    c.verb = std::string(w.front());
    for (std::size_t i = 1; i < w.size(); ++i) {
        c.words.emplace_back(w[i]);
    }
    // Keeps the spacing inside the arguments, which `words` loses: for "a b   c" the words are "b"
    // and "c", but rest is "b   c". The line is already trimmed, so the verb starts at 0.
    c.rest = std::string(Trim(line.substr(w.front().size())));
    const ScriptVerb* verb = ScriptVerbs::Find(c.verb);
    if (verb == nullptr) {
        return "unknown command '" + c.verb + "'";
    }
    // A verb without a parser accepts whatever follows it.
    return verb->parse ? verb->parse(c) : std::string();
}

}  // namespace

PlayScript::Result PlayScript::Parse(std::string_view text) {
    Result result;
    // An editor may start a UTF-8 file with a byte-order mark: it is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    int number = 0;
    std::size_t pos = 0;
    // With `<=`, text ending in a newline gives one last empty line, which is skipped. A last line
    // without a newline sets pos to size + 1, which ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        ScriptCommand c;
        c.line = number;
        if (std::string complaint = ParseLine(line, c); !complaint.empty()) {
            // The good commands before the bad line are dropped too, so a faulty script is never
            // half played.
            result.commands.clear();
            result.errorLine = number;
            result.error = "line " + std::to_string(number) + ": " + complaint + " (got '" +
                           std::string(line) + "')";
            return result;
        }
        result.commands.push_back(std::move(c));
    }
    return result;
}

PlayScript::Result PlayScript::ParseFile(const std::string& path) {
    auto fail = [&](const std::string& why) {
        Result result;
        // -1 marks a failure of the file as a whole, as line numbers start at 1.
        result.errorLine = -1;
        result.error = why;
        return result;
    };
    // With an error code the folder check does not throw; a path it cannot examine counts as no
    // folder, and the read below deals with it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return fail("the script '" + path + "' is a folder, not a file of commands");
    }
    TextFile::Result file = TextFile::Read(path, kMaxBytes, "the script");
    if (!file.ok) {
        return fail(file.error);
    }
    Result result = Parse(file.text);
    if (result.ok() && result.commands.empty()) {
        // An empty script is a mistake (a wrong file, a truncated copy), never a test.
        return fail("the script '" + path + "' has no commands");
    }
    return result;
}
