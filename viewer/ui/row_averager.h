#pragma once
// Shrinking a stream of 3-byte pixel rows by area averaging, holding two rows of sums and no image.

#include <cstdint>
#include <vector>

namespace ombrix {

class RowAverager {
public:
    // Maps a picture of `fromWidth` x `fromHeight` pixels onto `toWidth` x `toHeight` pixels,
    // each no larger than its source side and none zero.
    RowAverager(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // Adds the next source row (`fromWidth` pixels of 3 bytes); returns the target row it completed, or -1.
    int add(const unsigned char* row);
    // Writes pixels [left, left + width) of the row that `add` just completed to `out`, 3 bytes a pixel.
    void write(unsigned char* out, int left, int width) const;

private:
    struct Share {
        int target;     // the first target pixel the source pixel falls in
        float first;    // its part in that one; the rest goes to the next
    };

    static std::vector<Share> shares(int from, int to);

    int fromWidth_;
    int toWidth_;
    std::vector<Share> columns_;
    std::vector<Share> rows_;
    float rowUnits_;               // the height of a source row in shared units
    int nextRow_ = 0;
    float scale_;                  // 1 / (the area of a target pixel in shared units)
    std::vector<float> across_;    // the current source row reduced to target columns
    std::vector<float> done_;      // the sums of the target row completed last
    std::vector<float> filling_;   // the sums of the target row being filled
};

}  // namespace ombrix
