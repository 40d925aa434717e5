/*
 * Checks that the memory store returns the Delay default, keeps a saved zero, and falls back to
 * the default once deleted.
 */
#include <gtest/gtest.h>

#include "settings.h"

namespace ombrix {
namespace {

TEST(MemoryStore, ReadsSavesAndDeletes) {
    MemorySettingsStore store;
    EXPECT_EQ(readSetting(store, kDelay), 7000);
    saveSetting(store, kDelay, 0);
    EXPECT_EQ(readSetting(store, kDelay), 0);
    store.deleteApplication();
    EXPECT_EQ(readSetting(store, kDelay), 7000);
}

}  // namespace
}  // namespace ombrix
