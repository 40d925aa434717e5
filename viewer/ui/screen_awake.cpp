#include "screen_awake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QGuiApplication>
#include <QVariantMap>
#include <chrono>

#include "fatal_error.h"

// Xlib's macros (Bool, Status) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace ombrix {

namespace {

// The show waits for each answer; a desktop that is slower than this is passed over.
constexpr auto kBusAnswerWithin = std::chrono::milliseconds(3000);

const QString kApplication = QStringLiteral("Ombrix");
// The desktop may show it to the user (the log-out dialog lists what holds it back).
QString awakeReason() { return QCoreApplication::translate("ombrix", "Slide show running"); }

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kInhibitIdle = 8;

const QString kSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage callOnBus(const QDBusMessage& call) {
    return QDBusConnection::sessionBus().call(call, QDBus::Block, static_cast<int>(kBusAnswerWithin.count()));
}

bool inhibitThroughPortal() {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                                       QStringLiteral("Inhibit"));
    // No parent window: the request is the program's, not one dialog's.
    call << QString() << kInhibitIdle << QVariantMap{{QStringLiteral("reason"), awakeReason()}};
    const QDBusReply<QDBusObjectPath> handle = callOnBus(call);
    if (!handle.isValid()) return false;
    const QString request = handle.value().path();
    atProgramEnd([request] {
        callOnBus(QDBusMessage::createMethodCall(kPortalService, request, kPortalRequest, QStringLiteral("Close")));
    });
    return true;
}

bool inhibitThroughService() {
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("Inhibit"));
    call << kApplication << awakeReason();
    const QDBusReply<uint> cookie = callOnBus(call);
    if (!cookie.isValid()) return false;
    const uint value = cookie.value();
    atProgramEnd([value] {
        QDBusMessage release = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                              QStringLiteral("UnInhibit"));
        release << value;
        callOnBus(release);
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
        if (QDBusConnection::sessionBus().isConnected()) {
            if (inhibitThroughPortal()) return AwakeBy::kPortal;
            if (inhibitThroughService()) return AwakeBy::kScreenSaverService;
        }
        if (suspendThroughX11()) return AwakeBy::kX11Suspend;
        return AwakeBy::kNothing;
    }();
    return by;
}

}  // namespace ombrix
