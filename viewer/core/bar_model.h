#pragma once
// The bar both front ends draw: its buttons' places, captions, screen-reader names, colours
// and enabled states, the opt-in name label beside it, and how long it stays after the last
// movement.

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "contrast.h"
#include "fit.h"
#include "name_label_text.h"

namespace ombrix {

// The buttons in their left-to-right order.
enum class BarAction { kPrev, kPause, kNext, kOptions, kExit };
inline constexpr std::size_t kBarButtonCount = 5;
inline constexpr std::array<BarAction, kBarButtonCount> kBarActions{
    BarAction::kPrev, BarAction::kPause, BarAction::kNext, BarAction::kOptions, BarAction::kExit};

// The bar hides this long after the last movement that revealed it.
inline constexpr std::chrono::milliseconds kBarHideDelay{1500};

// Square buttons a little wider than their pitch, so that neighbours overlap by a pixel or two.
inline constexpr float kBarButtonSideTwips = 372;
inline constexpr float kBarButtonPitchTwips = 360;

struct BarGeometry {
    int width = 0;  // exactly to the last button's right edge
    int height = 0;
    std::array<PixelRect, kBarButtonCount> buttons{};  // relative to the bar, in BarAction order
};

// The bar's pixels at the screen's twips-per-pixel factors.
BarGeometry barGeometry(float twipsPerPixelX, float twipsPerPixelY);

// The caption `action` starts with (the pause button's while running).
std::string_view barCaption(BarAction action);
// What a screen reader calls the button; the pause button's follows its `pauseCaption`.
std::string_view barAccessibleName(BarAction action, std::string_view pauseCaption);

// The captions' colour on the bar's `face` (the highlighted-text colour): whichever of black,
// white and the `highlight` colour contrasts most with it.
Rgb barCaptionColour(Rgb face, Rgb highlight);

// What the bar shows now: whether it is up, the pause button's caption and state, and the
// name label beside it, which is part of the bar only when ShowFileName asks for it.
class BarModel {
public:
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    void setPause(std::string_view caption, bool enabled);
    // The label for the entry on show, or an empty one for a bar of the five buttons alone.
    void setNameLabel(NameLabelText label) { nameLabel_ = std::move(label); }
    const NameLabelText& nameLabel() const { return nameLabel_; }

    std::string_view caption(BarAction action) const;
    bool enabled(BarAction action) const { return action != BarAction::kPause || pauseEnabled_; }
    // The first enabled button from the left, or from the right when `fromRight`.
    BarAction firstEnabled(bool fromRight) const;

private:
    bool shown_ = false;
    std::string pauseCaption_{barCaption(BarAction::kPause)};
    bool pauseEnabled_ = true;
    NameLabelText nameLabel_;
};

}  // namespace ombrix
