#pragma once
// The one way the viewer ends when its X display goes away, whatever is open (the show, the
// options dialog's or a message box's own event loop): its line on stderr and the error exit
// code, at once.

namespace ombrix {

// From now on, a library that ends the process because the X connection broke (the toolkit's
// event reading, Xlib's I/O error handler: both call exit) ends it through the viewer's own
// line and kExitOnError instead, without running exit's handlers and destructors, which other
// threads may block. Call once, after the application object is made.
void endOnLostDisplay();

}  // namespace ombrix
