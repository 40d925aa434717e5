#pragma once
// The toolkit's scale factor from the environment, checked before anything reads it.

namespace ombrix {

// Removes QT_SCALE_FACTOR from the environment, saying so on stderr, unless it is a scale
// factor the viewer takes. Call before the toolkit starts and before any thread runs.
void dropInsaneScaleFactor();

}  // namespace ombrix
