/*
 * Scales a 32-bit picture by area averaging in two separable passes. spansFor works out, once per
 * axis, which source cells each target column or row covers and what share each one has.
 * scaleByArea then walks the target rows. For each source row a row span touches, scaleRow
 * averages it horizontally into per-column sums, and those sums are added in with the row weight.
 * Channels stay doubles between the passes and are rounded only in pack.
 */
#include "area_scale.h"

#include <algorithm>
#include <array>

namespace ombrix {

namespace {

// Which source cells one target cell covers along one axis, and how much of each.
struct Span {
    // The first source cell touched. weights[i] is the share of the target cell that cell first +
    // i fills, and the weights of a span add up to 1.
    int first = 0;
    std::vector<double> weights;
};

std::vector<Span> spansFor(int sourceLength, int targetLength) {
    std::vector<Span> spans(static_cast<std::size_t>(targetLength));
    // For example, 5 source cells onto 2 gives a step of 2.5. Target 0 spans 0 to 2.5, with
    // weights 0.4, 0.4 and 0.2 on cells 0 to 2. Target 1 spans 2.5 to 5, with 0.2, 0.4 and 0.4 on
    // cells 2 to 4. Upscaling 2 onto 4 gives a step of 0.5, so each target covers part of a single
    // cell with weight 1.
    const double step = static_cast<double>(sourceLength) / targetLength;
    for (int t = 0; t < targetLength; ++t) {
        const double begin = t * step;
        // The clamp keeps rounding in (t + 1) * step from reaching past the last source cell.
        const double end = std::min((t + 1) * step, static_cast<double>(sourceLength));
        Span& span = spans[static_cast<std::size_t>(t)];
        span.first = static_cast<int>(begin);
        const double total = end - begin;
        // The loop stops at the cell that holds `end`, and never goes past the source.
        for (int s = span.first; s < sourceLength && s < end; ++s) {
            const double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            span.weights.push_back(covered / total);
        }
    }
    return spans;
}

// One pass along rows (horizontal) or columns, on four channels in double precision.
using Channels = std::array<double, 4>;

// Channel 0 is the low byte (blue in 0xAARRGGBB) and channel 3 is alpha. All four are averaged
// alike, alpha included, with no premultiplying.
Channels unpack(std::uint32_t pixel) {
    return {static_cast<double>(pixel & 0xFF), static_cast<double>((pixel >> 8) & 0xFF),
            static_cast<double>((pixel >> 16) & 0xFF), static_cast<double>(pixel >> 24)};
}

std::uint32_t pack(const Channels& sum) {
    std::uint32_t pixel = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        // Adding 0.5 rounds to the nearest value. The clamp keeps a sum a hair over 255 from
        // spilling into the next channel's byte.
        const auto value = static_cast<std::uint32_t>(std::clamp(sum[c] + 0.5, 0.0, 255.0));
        pixel |= value << (8 * c);
    }
    return pixel;
}

void scaleRow(const std::uint32_t* line, const std::vector<Span>& columns, std::vector<Channels>& out) {
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const Span& span = columns[x];
        Channels sum{};
        for (std::size_t i = 0; i < span.weights.size(); ++i) {
            const Channels value = unpack(line[span.first + static_cast<int>(i)]);
            for (std::size_t c = 0; c < 4; ++c) sum[c] += value[c] * span.weights[i];
        }
        out[x] = sum;
    }
}

}  // namespace

// Row by row, so that the extra memory is a few rows of the target, not a whole image.
Bitmap scaleByArea(const Bitmap& source, int width, int height) {
    if (width == source.width && height == source.height) return source;
    const std::vector<Span> columns = spansFor(source.width, width);
    const std::vector<Span> rows = spansFor(source.height, height);
    const auto targetWidth = static_cast<std::size_t>(width);

    Bitmap target{width, height, std::vector<std::uint32_t>(targetWidth * static_cast<std::size_t>(height))};
    // `across` holds one source row after the horizontal pass and is reused for every source row.
    // `sum` gathers the vertical pass for the current target row.
    std::vector<Channels> across(targetWidth);
    std::vector<Channels> sum(targetWidth);
    for (int y = 0; y < height; ++y) {
        const Span& span = rows[static_cast<std::size_t>(y)];
        // Cleared for each target row, because the sums are built by adding.
        std::fill(sum.begin(), sum.end(), Channels{});
        for (std::size_t i = 0; i < span.weights.size(); ++i) {
            const auto sourceRow = static_cast<std::size_t>(span.first) + i;
            // A source row shared by two target rows is scaled again for each of them.
            scaleRow(source.pixels.data() + sourceRow * static_cast<std::size_t>(source.width), columns, across);
            for (std::size_t x = 0; x < targetWidth; ++x)
                for (std::size_t c = 0; c < 4; ++c) sum[x][c] += across[x][c] * span.weights[i];
        }
        std::uint32_t* line = target.pixels.data() + static_cast<std::size_t>(y) * targetWidth;
        for (std::size_t x = 0; x < targetWidth; ++x) line[x] = pack(sum[x]);
    }
    return target;
}

}  // namespace ombrix
