// Reads and sets the X server's screen saver for the tests: "timeout SECONDS" sets the idle
// time before it starts; with no argument it prints its state: on, off or disabled.

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("x11_saver_state: cannot open display\n", stderr);
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "timeout") == 0) {
        XSetScreenSaver(display, std::atoi(argv[2]), 0, PreferBlanking, AllowExposures);
    } else {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) return 2;
        const char* state = info->state == ScreenSaverOn ? "on" : info->state == ScreenSaverOff ? "off" : "disabled";
        std::printf("%s\n", state);
        XFree(info);
    }
    XCloseDisplay(display);
    return 0;
}
