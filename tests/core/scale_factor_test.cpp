// The scale factor taken from the environment: a plain number within range, nothing else.

#include <gtest/gtest.h>

#include "scale_factor.h"

namespace ombrix {
namespace {

TEST(ScaleFactor, TakesOnlyAPlainNumberWithinRange) {
    const struct {
        const char* text;
        std::optional<double> factor;
    } rows[] = {
        {"1", 1.0},       {"2", 2.0},         {"1.5", 1.5},        {"0.1", 0.1},    {"10", 10.0},
        {"1e0", 1.0},     {"0.09", std::nullopt}, {"10.5", std::nullopt}, {"1e-300", std::nullopt},
        {"1e300", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"-2", std::nullopt},
        {"", std::nullopt}, {"2x", std::nullopt}, {" 2", std::nullopt}, {"0", std::nullopt},
    };
    for (const auto& row : rows) EXPECT_EQ(saneScaleFactor(row.text), row.factor) << '"' << row.text << '"';
}

}  // namespace
}  // namespace ombrix
