/*
 * Shrinks rows of 3-channel pixels by exact area weights in one pass. shares records, for each
 * source column and each source row, the first target it touches and its weight there; the rest
 * goes to the next target. add spreads a row across target columns and adds it to the target row
 * being filled; once that row is complete, add swaps it into done_ for write to read. Rows go in
 * top to bottom, at most fromHeight of them.
 */
#include "row_averager.h"

#include <algorithm>
#include <cstddef>

namespace ombrix {

namespace {

constexpr int kChannels = 3;

}  // namespace

// In units where a source pixel is `to` wide and a target pixel `from` wide, every overlap
// is a whole number, so the weights are exact and each source pixel meets at most two targets.
std::vector<RowAverager::Share> RowAverager::shares(int from, int to) {
    // Example, from 3 to 2: pixel 0 gives 2 units to target 0, pixel 1 gives 1 to target 0 and 1
    // to target 1, and pixel 2 gives 2 to target 1, so each target gets 3 units, one target width.
    std::vector<Share> result(static_cast<std::size_t>(from));
    for (int s = 0; s < from; ++s) {
        const std::int64_t start = std::int64_t{s} * to;
        const auto target = static_cast<int>(start / from);
        const std::int64_t boundary = std::int64_t{target + 1} * from;
        const std::int64_t inFirst = std::min<std::int64_t>(to, boundary - start);
        result[static_cast<std::size_t>(s)] = {target, static_cast<float>(inFirst)};
    }
    return result;
}

RowAverager::RowAverager(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(fromWidth),
      toWidth_(toWidth),
      columns_(shares(fromWidth, toWidth)),
      rows_(shares(fromHeight, toHeight)),
      rowUnits_(static_cast<float>(toHeight)),
      scale_(1.0F / (static_cast<float>(fromWidth) * static_cast<float>(fromHeight))),
      across_(static_cast<std::size_t>(toWidth + 1) * kChannels),
      done_(across_.size()),
      filling_(across_.size()) {}

int RowAverager::add(const unsigned char* row) {
    std::fill(across_.begin(), across_.end(), 0.0F);
    const auto whole = static_cast<float>(toWidth_);
    for (int s = 0; s < fromWidth_; ++s) {
        const Share share = columns_[static_cast<std::size_t>(s)];
        const unsigned char* pixel = row + std::ptrdiff_t{kChannels} * s;
        float* sum = &across_[static_cast<std::size_t>(share.target) * kChannels];
        const float rest = whole - share.first;
        for (int c = 0; c < kChannels; ++c) {
            const auto value = static_cast<float>(pixel[c]);
            sum[c] += share.first * value;
            sum[c + kChannels] += rest * value;
        }
    }
    const Share share = rows_[static_cast<std::size_t>(nextRow_++)];
    // A target row is complete once the next source row starts in the one after it.
    const bool completes = nextRow_ == static_cast<int>(rows_.size()) ||
                           rows_[static_cast<std::size_t>(nextRow_)].target != share.target;
    const std::size_t used = static_cast<std::size_t>(toWidth_) * kChannels;
    for (std::size_t i = 0; i < used; ++i) filling_[i] += share.first * across_[i];
    if (!completes) return -1;
    // After the swap filling_ holds stale sums, which the loop below overwrites with the part of
    // this source row that falls in the next target row (zero when the row ends on a boundary).
    done_.swap(filling_);
    const float rest = rowUnits_ - share.first;
    for (std::size_t i = 0; i < used; ++i) filling_[i] = rest * across_[i];
    return share.target;
}

void RowAverager::write(unsigned char* out, int left, int width) const {
    for (int x = 0; x < width; ++x) {
        const float* sum = &done_[static_cast<std::size_t>(left + x) * kChannels];
        for (int c = 0; c < kChannels; ++c)
            out[std::ptrdiff_t{kChannels} * x + c] = static_cast<unsigned char>(std::min(255.0F, sum[c] * scale_ + 0.5F));
    }
}

}  // namespace ombrix
