#pragma once
// Fitting an entry to the screen: the fitting table, the aspect fit, centring, and the
// conversion from twips (1/1440 inch, single precision) to pixels.

#include <cstdint>
#include <functional>

#include "settings.h"

namespace ombrix {

struct SizeTwips {
    float width = 0;
    float height = 0;
};

// Left, top, width and height in twips; left and top may be negative or halves.
struct PlacementTwips {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class FitMode { kNatural, kScreen, kAspect };

// Reads one setting as an integer (throws AppError like readSetting).
using SettingReader = std::function<std::int32_t(const SettingKey&)>;

// True when the entry is wider or higher than the screen (equal does not count).
bool isTooLarge(SizeTwips natural, SizeTwips screen);

// The fitting table. Reads ShrinkLarge only for a too-large entry, SmallAction only when
// the table needs it. An entry that fits with a SmallAction other than 0, 1 or 2 keeps
// its natural size, like 0.
FitMode chooseFitMode(SizeTwips natural, SizeTwips screen, const SettingReader& read);

// Round to the nearest whole number, a half to the even neighbour.
float roundHalfEven(float value);

// The size for `mode`: natural, exactly the screen, or scaled by the smaller of the two
// screen/natural ratios with each side rounded half-to-even.
SizeTwips fittedSize(SizeTwips natural, SizeTwips screen, FitMode mode);

// `size` centred on the screen: (screen - size) / 2 exactly, possibly negative.
PlacementTwips centred(SizeTwips size, SizeTwips screen);

// One length in twips as whole pixels (nearest), with the screen's factor for its direction.
int twipsToPixels(float twips, float twipsPerPixel);

// Twips to whole pixels (nearest), with the screen's twips-per-pixel factors.
PixelRect toPixels(const PlacementTwips& placement, float twipsPerPixelX, float twipsPerPixelY);

// Twips per pixel on a screen of `dotsPerInch`; a reading that is not a positive, finite
// number of a sane size gives the usual 96 dots per inch.
float twipsPerPixel(double dotsPerInch);

// The least a side of a picture is drawn, however thin fitting makes it.
inline constexpr int kThinnestSidePixels = 1;

// Where an entry of `naturalWidth` x `naturalHeight` pixels goes on a screen of
// `screenWidth` x `screenHeight` pixels: the fitting table, the fitted size and centring,
// decided in twips, then whole pixels; a side of at least one pixel stays at least
// kThinnestSidePixels.
PixelRect placeEntry(int naturalWidth, int naturalHeight, int screenWidth, int screenHeight, float twipsPerPixelX,
                     float twipsPerPixelY, const SettingReader& read);

}  // namespace ombrix
