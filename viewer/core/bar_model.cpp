/*
 * Lays out and labels the slideshow bar. Geometry turns twip sizes into pixels separately on each
 * axis, and free functions give the fixed captions, screen-reader names and caption colour.
 * BarModel keeps the changing state, the pause button's caption and enabled flag, which caption,
 * enabled and firstEnabled consult.
 */
#include "bar_model.h"

#include "user_texts.h"

namespace ombrix {

BarGeometry barGeometry(float twipsPerPixelX, float twipsPerPixelY) {
    BarGeometry bar;
    const int side = twipsToPixels(kBarButtonSideTwips, twipsPerPixelX);
    bar.height = twipsToPixels(kBarButtonSideTwips, twipsPerPixelY);
    for (std::size_t slot = 0; slot < kBarButtonCount; ++slot) {
        // Each left edge is converted from its whole twip offset, not summed from rounded steps,
        // so rounding errors never add up; at 15 twips per pixel, slot 4 sits at 1440 twips, which
        // is 96 pixels.
        const int left = twipsToPixels(kBarButtonPitchTwips * static_cast<float>(slot), twipsPerPixelX);
        bar.buttons[slot] = {left, 0, side, bar.height};
    }
    // The width ends at the last button's right edge, not at the button count times the pitch.
    bar.width = bar.buttons.back().x + side;
    return bar;
}

std::string_view barCaption(BarAction action) {
    switch (action) {
        case BarAction::kPrev: return kCaptionPrev;
        case BarAction::kPause: return kCaptionRunning;
        case BarAction::kNext: return kCaptionNext;
        case BarAction::kOptions: return kCaptionOptions;
        case BarAction::kExit: return kCaptionExit;
    }
    return {};
}

std::string_view barAccessibleName(BarAction action, std::string_view pauseCaption) {
    switch (action) {
        case BarAction::kPrev: return kNamePrev;
        // The resume name is given only when the caption equals the paused caption exactly; any
        // other caption reads as pause.
        case BarAction::kPause: return pauseCaption == kCaptionPaused ? kNameResume : kNamePause;
        case BarAction::kNext: return kNameNext;
        case BarAction::kOptions: return kNameOptions;
        case BarAction::kExit: return kNameExit;
    }
    return {};
}

Rgb barCaptionColour(Rgb face, Rgb highlight) { return mostContrasting(face, {0x000000, 0xFFFFFF, highlight}); }

void BarModel::setPause(std::string_view caption, bool enabled) {
    pauseCaption_ = caption;
    pauseEnabled_ = enabled;
}

std::string_view BarModel::caption(BarAction action) const {
    return action == BarAction::kPause ? std::string_view(pauseCaption_) : barCaption(action);
}

BarAction BarModel::firstEnabled(bool fromRight) const {
    for (std::size_t i = 0; i < kBarButtonCount; ++i) {
        // With fromRight the index runs from 4 down to 0, so the exit button is tried first.
        const BarAction action = kBarActions[fromRight ? kBarButtonCount - 1 - i : i];
        if (enabled(action)) return action;
    }
    return fromRight ? BarAction::kExit : BarAction::kPrev;
}

}  // namespace ombrix
