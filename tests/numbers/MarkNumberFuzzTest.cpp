// Runs the mark-number fuzz entry on its seed corpus and on seeded random inputs, so every
// test run exercises the parser the way the fuzzer does (it aborts on a broken invariant).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "../../fuzz/MarkNumberFuzz.cpp"

namespace {

void RunFuzzEntry(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(MarkNumberFuzzTest, SeedCorpusPasses) {
    const std::filesystem::path dir =
        std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz" / "corpus" / "mark_number";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        RunFuzzEntry(input);
        ++files;
    }
    EXPECT_GE(files, 20);
}

// Inputs that look like mark numbers most of the time: digits, points, marks and letter
// runs, with stray characters and raw bytes mixed in.
std::string RandomInput(std::mt19937& rng) {
    static const std::string pieces[] = {"0", "1", "5", "9",  "12", "999", "0000", ".", ".",
                                         "K", "M", "B", "T",  "aa", "zz",  "aaa",  "k", "ab",
                                         "A", " ", "-", "\n", "e",  "1.5", "1000"};
    std::string s;
    const unsigned parts = rng() % 8;
    for (unsigned i = 0; i < parts; ++i) {
        const unsigned kind = rng() % 10;
        if (kind == 0) {
            s.push_back(static_cast<char>(rng() % 256));
        } else if (kind == 1) {
            s.append(1 + rng() % 60, static_cast<char>('a' + rng() % 26));
        } else {
            s += pieces[rng() % std::size(pieces)];
        }
    }
    return s;
}

TEST(MarkNumberFuzzTest, SeededRandomInputsPass) {
    std::mt19937 rng(16);
    for (int i = 0; i < 20000; ++i) {
        const std::string input = RandomInput(rng);
        RunFuzzEntry(input);
    }
}

}  // namespace
