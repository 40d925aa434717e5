#pragma once
// `ShowPointer` and `HidePointer` over the system's display count.

namespace ombrix {

// Shows the pointer whatever number of hides came before.
void ShowPointer();
// Hides the pointer whatever number of shows came before.
void HidePointer();

}  // namespace ombrix
