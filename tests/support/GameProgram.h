// Helpers for tests that run the real game program: where it is, a scratch folder per test,
// one run on a play script, its output read back and the save it left read with the sqlite3
// tool.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gameprogram {

// The game program, built beside the test programs.
inline std::filesystem::path Binary() {
    return std::filesystem::path(VELMORA_TEST_BINARY_DIR).parent_path() / "velmora";
}

inline bool HaveBinary() {
    return std::filesystem::exists(Binary());
}

inline bool HaveSqlite() {
    return std::system("command -v sqlite3 >/dev/null 2>&1") == 0;
}

// An empty folder `group`/`name` under the tests' build folder. Give each test its own `name`:
// ctest runs the tests of one file at the same time.
inline std::filesystem::path Scratch(const std::string& group, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VELMORA_TEST_BINARY_DIR) / group / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Scratch(group, the running test's name).
inline std::filesystem::path ScratchForThisTest(const std::string& group) {
    return Scratch(group, ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// The exit code of a std::system status, -1 when the program did not exit by itself.
inline int ExitCode(int status) {
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Plays `script` headless on the save in `dataDir` with the dummy video and audio drivers and
// `options` added; the program's stdout and stderr go to `output`. Gives the exit code.
inline int Play(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                const std::string& options = "", const std::filesystem::path& output = "/dev/null",
                int seed = 7) {
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + Binary().string() +
        "' --headless --seed " + std::to_string(seed) + " --data-dir '" + dataDir.string() +
        "' --script '" + script.string() + "' " + options + " >'" + output.string() + "' 2>&1";
    return ExitCode(std::system(command.c_str()));
}

// What the sqlite3 tool prints for `sql` on the database `db`, without the last line break.
inline std::string Query(const std::filesystem::path& db, const std::string& sql) {
    const std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\"";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

// The saved value of `key` in the save in `dataDir`, empty when there is none.
inline std::string Saved(const std::filesystem::path& dataDir, const std::string& key) {
    return Query(dataDir / "save.db", "select value from prefs where key='" + key + "'");
}

}  // namespace gameprogram
