#pragma once

#include <cstdio>
#include <string_view>

// Holds back what is written to the process's standard error while it lives and, when it
// goes, passes on every line but those starting with a given prefix. A sound library that
// talks to the terminal on its own (ALSA prints a screenful when there is no sound card) is
// quietened this way without hiding one line of ours. The lines are kept in a temporary file
// (in $TMPDIR, else /tmp), so however much is written nothing blocks.
class StderrSieve {
public:
    explicit StderrSieve(std::string_view dropPrefix);
    ~StderrSieve();
    StderrSieve(const StderrSieve&) = delete;
    StderrSieve& operator=(const StderrSieve&) = delete;

private:
    std::string_view prefix_;
    std::FILE* held_ = nullptr;
    int saved_ = -1;  // the real standard error while the sieve holds it
};
