// Files a run reads from outside (play scripts, ad settings), read whole up to what they may
// hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/TextFile.h"

namespace {

TEST(TextFile, ReadsAWholeFileUpToItsCapAndNoFurther) {
    const std::string dir = std::string(VELMORA_TEST_BINARY_DIR) + "/text_file_test";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/ten.txt";
    // Ten bytes with a NUL in the middle, which shows that reading does not stop there.
    std::ofstream(path, std::ios::binary) << std::string(5, 'a') << '\0' << "bcde";

    // A file of exactly the cap's size is still accepted.
    TextFile::Result exact = TextFile::Read(path, 10, "the list");
    ASSERT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.text, std::string("aaaaa\0bcde", 10));

    const TextFile::Result over = TextFile::Read(path, 9, "the list");
    EXPECT_FALSE(over.ok);
    // One byte too many gives no text at all, not the first nine bytes.
    EXPECT_TRUE(over.text.empty());
    EXPECT_EQ(over.error, "the list '" + path + "' holds more than 9 bytes");

    // This device never ends, so the cap itself has to stop the reading. The error gives 1024 *
    // 1024 bytes as 1 MiB.
    const TextFile::Result endless = TextFile::Read("/dev/zero", 1024 * 1024, "the script");
    EXPECT_FALSE(endless.ok);
    EXPECT_EQ(endless.error, "the script '/dev/zero' holds more than 1 MiB");

    const TextFile::Result missing = TextFile::Read(dir + "/none", 10, "the script");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, "cannot read the script '" + dir + "/none'");
    std::filesystem::remove_all(dir);
}

}  // namespace
