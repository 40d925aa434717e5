#include "display_loss.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "app_error.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// The toolkit's connection, asked once: another connection to the same server (Xlib's, the
// movie's) may have met the dead server before the toolkit's reader did.
bool xConnectionBroke() {
    const auto* app = qGuiApp;
    const auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr) return false;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return xcb_connection_has_error(connection) != 0;
}

// The viewer itself never calls exit (it ends through endProgram): an exit on a broken
// connection is a library's answer to the display going away. The hooks of endProgram are
// skipped: what they release lives on the dead display or goes with the process.
void endIfDisplayLost() {
    if (!xConnectionBroke()) return;
    std::fwrite(kDisplayLostLine.data(), 1, kDisplayLostLine.size(), stderr);
    std::fflush(nullptr);
    std::_Exit(kExitOnError);
}

}  // namespace

void endOnLostDisplay() { std::atexit(endIfDisplayLost); }

}  // namespace ombrix
