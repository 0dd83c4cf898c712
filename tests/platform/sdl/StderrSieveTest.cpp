// The sieve that keeps a sound library's own lines off the terminal: every other line passes,
// also where /tmp cannot be written and only the run's temporary folder ($TMPDIR) can.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sdl/StderrSieve.h"
#include "platform/store/StoreTestSupport.h"
#include "support/GameProgram.h"

namespace {

// The folder std::tmpfile always uses, whatever TMPDIR says.
constexpr const char* kSystemTmp = "/tmp";  // a fixed folder on purpose

struct Sieved {
    bool skipped;
    bool ownLinesKept;
    bool droppedLinesGone;
    char why[160];
};

TEST(StderrSieve, DropsOnlyThePrefixedLinesAlsoWhenTmpIsReadOnly) {
    for (const bool readOnlyTmp : {false, true}) {
        SCOPED_TRACE(readOnlyTmp ? "the system's temporary folder read-only" : "as it is");
        const std::filesystem::path folder =
            gameprogram::Scratch("stderr-sieve", readOnlyTmp ? "read-only-tmp" : "writable-tmp");
        const std::string err = (folder / "err.txt").string();
        const auto result = storetest::InChild<Sieved>([&](Sieved& r) {
            if (readOnlyTmp) {
                std::string why = storetest::MountReadOnly(kSystemTmp);
                // The folder of its own stays writable even where it is under /tmp (the build
                // tree of a clone in /tmp): a small file system of its own mounted on it.
                if (why.empty() &&
                    mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0) {
                    why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
                }
                if (!why.empty()) {
                    r.skipped = true;
                    std::snprintf(r.why, sizeof r.why, "%s", why.c_str());
                    return;
                }
            }
            setenv("TMPDIR", folder.c_str(), 1);
            if (std::freopen(err.c_str(), "w", stderr) == nullptr) {
                return;
            }
            {
                StderrSieve sieve("ALSA lib ");
                std::fputs("ALSA lib pcm.c:2666: Unknown PCM default\n", stderr);
                std::fputs("[info] ours\n", stderr);
                std::fputs("ALSA lib conf.c:5180: no card\n", stderr);
            }
            std::fflush(stderr);
            const std::string text = storetest::ReadBytes(err);
            r.ownLinesKept = text == "[info] ours\n";
            r.droppedLinesGone = text.find("ALSA lib") == std::string::npos;
        });
        ASSERT_TRUE(result.has_value());
        if (result->skipped) {
            std::printf("skipped: %s\n", result->why);
            continue;
        }
        EXPECT_TRUE(result->ownLinesKept) << storetest::ReadBytes(err);
        EXPECT_TRUE(result->droppedLinesGone) << storetest::ReadBytes(err);
    }
}

}  // namespace
