// Runs the visitors' texts fuzz entry on its seed corpus and on seeded mutations of it, so
// every test run exercises the identity line, the talk table and the name text the way the
// fuzzer does (the entry aborts on a finding).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "../../fuzz/FuzzMutate.h"
#include "../../fuzz/VisitorTextsFuzz.cpp"

namespace {

const std::filesystem::path kFuzz = std::filesystem::path(VELMORA_SOURCE_DIR) / "fuzz";

void RunFuzzEntry(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(VisitorTextsFuzzTest, SeedCorpusPasses) {
    const std::vector<std::string> corpus = FuzzMutate::Corpus(kFuzz / "corpus" / "visitor_texts");
    EXPECT_GE(corpus.size(), 10u);
    for (const std::string& input : corpus) {
        SCOPED_TRACE(input.substr(0, 40));
        RunFuzzEntry(input);
    }
}

TEST(VisitorTextsFuzzTest, SeededMutationsPass) {
    const std::vector<std::string> corpus = FuzzMutate::Corpus(kFuzz / "corpus" / "visitor_texts");
    const std::vector<std::string> tokens = FuzzMutate::Dictionary(kFuzz / "visitor_texts.dict");
    ASSERT_FALSE(corpus.empty());
    ASSERT_GE(tokens.size(), 20u);
    std::mt19937 rng(31);
    for (int i = 0; i < 2000; ++i) {
        RunFuzzEntry(FuzzMutate::Mutate(corpus[rng() % corpus.size()], tokens, rng));
    }
}

}  // namespace
