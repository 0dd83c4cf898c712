/*
 * Checks that a stored int read as text or as a float gives the caller's default and leaves the
 * int unchanged.
 */
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include "platform/store/StoreTestSupport.h"

namespace {

TEST(MemoryStore, AKindMismatchReadsTheDefaultAndIsLoggedOncePerKey) {
    storetest::LogRecorder log;
    MemoryStore store;
    store.SetLogSink(log.Sink());
    store.SetInt("GuideStep", 4);
    // Six mismatched reads of two kinds must add up to one log line.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetString("GuideStep", "d"), "d");
        EXPECT_EQ(store.GetFloat("GuideStep", 0.5f), 0.5f);
    }
    EXPECT_EQ(store.GetInt("GuideStep", 0), 4);
    EXPECT_EQ(log.Count("\"GuideStep\""), 1) << log.All();
    EXPECT_EQ(store.PendingNotice().kind, SettingsStore::Notice::Kind::None);
}

}  // namespace
