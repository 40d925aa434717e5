#pragma once
// The opt-in keys beyond the five of the options dialog: read like them, never shown in it.
//
// Each defaults to "0", which keeps the show exactly as it is without them.

#include "settings.h"

namespace ombrix {

// PNG, WebP and TIFF pictures and today's movie containers join the scan.
inline constexpr SettingKey kAllFormats{"AllFormats", "0"};
// A random play order, new each run.
inline constexpr SettingKey kShuffle{"Shuffle", "0"};
// The scan walks into the folder's subfolders.
inline constexpr SettingKey kSubfolders{"Subfolders", "0"};
// A damaged entry is reported on stderr and passed over instead of ending the show.
inline constexpr SettingKey kSkipDamaged{"SkipDamaged", "0"};
// The entry's file name and place in the list show beside the bar, as part of it.
inline constexpr SettingKey kShowFileName{"ShowFileName", "0"};
// A picture with an embedded colour profile is shown in the screen's sRGB colours.
inline constexpr SettingKey kColourProfiles{"ColourProfiles", "0"};
// The monitor the show takes: 0 the primary one, -1 the one under the pointer at the start,
// 1 to N that monitor in the system's order.
inline constexpr SettingKey kMonitor{"Monitor", "0"};
// The milliseconds over which one picture fades into the next; 0 cuts.
inline constexpr SettingKey kFade{"Fade", "0"};

}  // namespace ombrix
