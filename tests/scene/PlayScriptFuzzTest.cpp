// Runs the play-script fuzz entry on its seed corpus and on seeded mutations of it, so every
// test run exercises the parser and short scripts on the farm the way the fuzzer does (the
// entry aborts on a finding).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "../../fuzz/FuzzMutate.h"
// This test program holds another fuzz entry too: this one goes by a name of its own.
#define LLVMFuzzerTestOneInput PlayScriptFuzzEntry
#include "../../fuzz/PlayScriptFuzz.cpp"
#undef LLVMFuzzerTestOneInput

namespace {

const std::filesystem::path kFuzz = std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz";

void RunFuzzEntry(const std::string& input) {
    PlayScriptFuzzEntry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(PlayScriptFuzzTest, SeedCorpusAndTheShippedScriptPass) {
    std::vector<std::string> corpus = FuzzMutate::Corpus(kFuzz / "corpus" / "play_script");
    EXPECT_GE(corpus.size(), 10u);
    corpus.push_back(FuzzMutate::ReadAll(std::filesystem::path(VELMORA_SOURCE_DIR) / "scripts" /
                                         "first-minutes.play"));
    for (const std::string& input : corpus) {
        SCOPED_TRACE(input.substr(0, 40));
        RunFuzzEntry(input);
    }
}

TEST(PlayScriptFuzzTest, SeededMutationsPass) {
    const std::vector<std::string> corpus = FuzzMutate::Corpus(kFuzz / "corpus" / "play_script");
    const std::vector<std::string> tokens = FuzzMutate::Dictionary(kFuzz / "play_script.dict");
    ASSERT_FALSE(corpus.empty());
    ASSERT_GE(tokens.size(), 20u);
    std::mt19937 rng(23);
    for (int i = 0; i < 400; ++i) {
        RunFuzzEntry(FuzzMutate::Mutate(corpus[rng() % corpus.size()], tokens, rng));
    }
}

}  // namespace
