#include "screen_awake.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>

#include "fatal_error.h"

// Xlib's macros (Bool, Status) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace ombrix {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

bool inhibitThroughService() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusInterface saver(kService, kPath, kService, bus);
    if (!saver.isValid()) return false;
    const QDBusReply<uint> cookie = saver.call(QStringLiteral("Inhibit"), QStringLiteral("Ombrix"),
                                               QStringLiteral("Slide show running"));
    if (!cookie.isValid()) return false;
    const uint value = cookie.value();
    atProgramEnd([value] {
        QDBusInterface(kService, kPath, kService, QDBusConnection::sessionBus())
            .call(QStringLiteral("UnInhibit"), value);
    });
    return true;
}

bool suspendThroughX11() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    int event = 0;
    int error = 0;
    if (!display || !XScreenSaverQueryExtension(display, &event, &error)) return false;
    XScreenSaverSuspend(display, True);
    XFlush(display);
    atProgramEnd([display] {
        XScreenSaverSuspend(display, False);
        XFlush(display);
    });
    return true;
}

}  // namespace

AwakeBy keepScreenAwake() {
    static const AwakeBy by = [] {
        if (inhibitThroughService()) return AwakeBy::kScreenSaverService;
        if (suspendThroughX11()) return AwakeBy::kX11Suspend;
        return AwakeBy::kNothing;
    }();
    return by;
}

}  // namespace ombrix
