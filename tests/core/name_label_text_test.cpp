// The name label's text: whatever a file's name holds, the label stays one line, shows every
// character, and the place after the name reads left to right.

#include "name_label_text.h"

#include <gtest/gtest.h>

namespace ombrix {
namespace {

// First strong isolate and pop directional isolate. nameLabelLine wraps the name in this pair so
// the name's direction cannot spill into the place after it.
const std::string kFsi = "\u2068";
const std::string kPdi = "\u2069";

TEST(NameLabelText, NamesAreShownOnOneLineWithTheirDirectionKeptToThemselves) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    // Expects C0 controls and DEL to become their visible control pictures and C1 controls, line
    // separators and invalid UTF-8 to become U+FFFD. A stray PDI is replaced because it would
    // close the outer isolate, and an isolate left open gets a PDI at the end.
    const Case cases[] = {
        {"plain", "a.jpg", "a.jpg"},
        {"right-to-left text stays as it is", "\u05d0\u05d1.jpg", "\u05d0\u05d1.jpg"},
        {"an override, ended by the isolate around it", "x\u202egpj.jpg", "x\u202egpj.jpg"},
        {"newline", "a\nb.jpg", "a\u240ab.jpg"},
        {"carriage return", "a\rb.jpg", "a\u240db.jpg"},
        {"tab", "a\tb.jpg", "a\u2409b.jpg"},
        {"other C0 controls", std::string("a\x01\x1b", 3) + std::string(1, '\0') + "b", "a\u2401\u241b\u2400b"},
        {"delete", "a\x7f" "b", "a\u2421b"},
        {"C1 controls (next line, CSI)", "a\u0085b\u009bc", "a\ufffdb\ufffdc"},
        {"line and paragraph separators", "a\u2028b\u2029c", "a\ufffdb\ufffdc"},
        {"bytes that are no UTF-8", "a\xff\xfe.jpg", "a\ufffd\ufffd.jpg"},
        {"a stray end of isolate, which would end ours", "a\u2069\u202eb", "a\ufffd\u202eb"},
        {"an isolate left open, closed at the name's end", "a\u2067b", "a\u2067b\u2069"},
        {"balanced isolates stay", "a\u2066b\u2069c", "a\u2066b\u2069c"},
        {"a long name is whole here: eliding needs the font", std::string(255, 'x'), std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 4 and 5 are the entry's place and the count, expected back as the text 4/5.
        const NameLabelText label = nameLabelText(c.name, 4, 5);
        EXPECT_EQ(label.name, c.shown);
        EXPECT_EQ(label.place, "4/5");
        // The full line is the isolated name, then a space, an em dash, a space and the place.
        EXPECT_EQ(nameLabelLine(label.name, label.place), kFsi + c.shown + kPdi + " \u2014 4/5");
        // visibleName must leave its own output alone, so text fed back through it is not escaped
        // twice.
        EXPECT_EQ(visibleName(label.name), label.name) << "showing again changes nothing";
    }
}

// A middle elision can cut an isolate of the name in two: the line closes it again.
TEST(NameLabelText, TheLineRebalancesAnElidedName) {
    // An isolate opened before the ellipsis gets its PDI inside the outer isolate. In the second
    // call, the PDI that lost its opener to the cut becomes U+FFFD.
    EXPECT_EQ(nameLabelLine("a\u2067b\u2026", "1/2"), kFsi + "a\u2067b\u2026\u2069" + kPdi + " \u2014 1/2");
    EXPECT_EQ(nameLabelLine("\u2026b\u2069\u202e", "1/2"), kFsi + "\u2026b\ufffd\u202e" + kPdi + " \u2014 1/2");
}

TEST(NameLabelText, ElisionKeepsBothEndsOfWhatDoesNotFit) {
    struct Case {
        const char* what;
        std::string name;
        std::size_t fitting;  // characters, the ellipsis counted as one
        std::string elided;
    };
    // With 7 characters and room for 6, the ellipsis takes one slot and the remaining 5 split 2
    // before and 3 after, the larger part at the end. With room for 5, the split is 2 and 2.
    const Case cases[] = {
        {"fits whole", "abcdef", 6, "abcdef"},
        {"one character too many", "abcdefg", 6, "ab\u2026efg"},
        {"even room", "abcdefghij", 5, "ab\u2026ij"},
        {"no room for a character", "abcdef", 1, "\u2026"},
        {"characters, not bytes", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 4, "\u00e9\u2026\u00e9\u00e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fits = [&c](std::string_view text) {
            std::size_t characters = 0;
            // Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10,
            // so the two-byte é counts once.
            for (const char byte : text) characters += (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U ? 1 : 0;
            return characters <= c.fitting;
        };
        EXPECT_EQ(elidedInTheMiddle(c.name, fits), c.elided);
    }
}

}  // namespace
}  // namespace ombrix
