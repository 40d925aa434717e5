/*
 * Checks MemoryRegistry's key rules and storage: which key paths it accepts, case-insensitive
 * lookup, parents created on write, whole-segment tree deletion, and the serialized text format
 * read back by parse.
 */
#include <gtest/gtest.h>

#include "memory_registry.h"

namespace ombrix {
namespace {

TEST(MemoryRegistry, OnlyPlainKeyPathsAreAccepted) {
    for (const char* path : {"Folder", "Folder\\shell\\View in Slideshow\\command", ".jpg", "a b\\c.d"})
        EXPECT_TRUE(isValidKeyPath(path)) << path;
    for (const char* path : {"", "\\Folder", "Folder\\", "a\\\\b", "..", "a\\..\\b", ".", "a\\.", "a\nb", "a\tb"})
        EXPECT_FALSE(isValidKeyPath(path)) << path;
    MemoryRegistry registry;
    // An invalid path writes nothing at all, not even the parents of its valid leading segments.
    registry.writeDefaultValue("Folder\\..\\..\\etc", "x");
    EXPECT_TRUE(registry.keys().empty());
    EXPECT_FALSE(registry.deleteKeyTree("\\"));
}

TEST(MemoryRegistry, WritingAKeyCreatesItsParentsWithoutValues) {
    MemoryRegistry registry;
    registry.writeDefaultValue("Folder\\shell\\Verb\\command", "cmd");
    // Lookups ignore case, and the parent made on the way to the written key exists but has no
    // default value, which is not the same as an empty one.
    EXPECT_TRUE(registry.exists("folder\\SHELL"));
    EXPECT_EQ(registry.defaultValue("Folder\\shell"), std::nullopt);
    // Only direct children are listed, in the spelling they were written with.
    EXPECT_EQ(registry.subkeys("FOLDER\\shell"), std::vector<std::string>{"Verb"});
}

TEST(MemoryRegistry, DeletingATreeLeavesSiblingsThatShareAPrefix) {
    MemoryRegistry registry;
    registry.writeDefaultValue("A\\shell\\View\\command", "1");
    registry.writeDefaultValue("A\\shell\\View2\\command", "2");
    // Deletion matches whole path segments, so View2 survives even though its text starts with
    // View.
    EXPECT_TRUE(registry.deleteKeyTree("a\\shell\\view"));
    EXPECT_FALSE(registry.exists("A\\shell\\View\\command"));
    EXPECT_EQ(registry.defaultValue("A\\shell\\View2\\command"), "2");
    // A second delete of the same tree finds nothing and returns false.
    EXPECT_FALSE(registry.deleteKeyTree("A\\shell\\View"));
}

TEST(MemoryRegistry, SerializedTextRoundTripsAnyValue) {
    MemoryRegistry registry;
    // The value mixes tab, newline, backslash, quotes, '=' and '-', which the line format uses as
    // separators and markers, so serialize must escape them.
    registry.writeDefaultValue("Folder\\shell\\V\\command", "tab\there\nnew\\line \"q\" =-");
    // An empty value must come back as an empty string, not as no value.
    registry.writeDefaultValue("Empty", "");
    const MemoryRegistry read = MemoryRegistry::parse(registry.serialize());
    EXPECT_EQ(read.serialize(), registry.serialize());
    EXPECT_EQ(read.defaultValue("folder\\shell\\v\\command"), "tab\there\nnew\\line \"q\" =-");
    EXPECT_EQ(read.defaultValue("Empty"), "");
}

TEST(MemoryRegistry, DamagedLinesAreSkipped) {
    const MemoryRegistry read =
        MemoryRegistry::parse("Good\t=1\nno tab\nBad\\q\t=1\n..\\x\t=2\nOdd\t?\nTrail\t=\\\n\nAlso\\\\Good\t-\n");
    EXPECT_EQ(read.keys().size(), 2U);
    EXPECT_EQ(read.defaultValue("Good"), "1");
    EXPECT_TRUE(read.exists("Also\\Good"));
}

}  // namespace
}  // namespace ombrix
