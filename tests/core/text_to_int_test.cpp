/*
 * Tests textToInt(text, key) on stored setting texts. It accepts an optional sign, blanks at the
 * ends and leading zeros, and reads only decimal 32-bit values. Any other text throws AppError
 * kTypeMismatch with the key's name in its message. Values out of range throw kOverflow.
 */
#include <gtest/gtest.h>

#include "app_error.h"
#include "text_to_int.h"

namespace ombrix {
namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

TEST(TextToInt, AcceptsDecimalIntegersWithSignAndBlanks) {
    const Accepted cases[] = {
        {"0", 0},           {"7000", 7000},        {"-5", -5},          {"+12", 12},
        {"  42\t", 42},     {"007", 7},            {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
        {"16777215", 16777215},
    };
    // The cases include both 32-bit limits, so the range check must be inclusive.
    for (const auto& c : cases) EXPECT_EQ(textToInt(c.text, "Delay"), c.value) << c.text;
}

TEST(TextToInt, RejectsTextsThatAreNotWholeNumbersWithTypeMismatch) {
    // Hexadecimal, exponent and fraction forms are refused, as are a blank between sign and
    // digits, a bare sign and a non-UTF-8 byte. Each must throw rather than return.
    for (const char* text : {"", "   ", "abc", "1.5", "0x10", "&H10", "1e3", "- 5", "5-", "1 2", "+", "\xff"}) {
        try {
            textToInt(text, "Loop");
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const AppError& error) {
            // The error must also carry the key passed in, here "Loop".
            EXPECT_EQ(error.number(), ErrorNumber::kTypeMismatch) << text;
            EXPECT_NE(std::string(error.what()).find("Loop"), std::string::npos) << "names the key";
        }
    }
}

TEST(TextToInt, RejectsValuesBeyond32BitsWithOverflow) {
    // One past each limit, and a far longer number, must give kOverflow, not kTypeMismatch.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999999999999999"}) {
        try {
            textToInt(text, "Delay");
            ADD_FAILURE() << "accepted " << text;
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::kOverflow) << text;
        }
    }
}

TEST(TextToInt, AnEnormousTextIsReportedShortened) {
    // With 100000 digits the message must stay under 200 characters, so the text cannot appear in
    // it whole.
    const std::string huge(100000, '9');
    try {
        textToInt(huge, "BackColor");
        FAIL();
    } catch (const AppError& error) {
        EXPECT_LT(std::string(error.what()).size(), 200U);
    }
}

}  // namespace
}  // namespace ombrix
