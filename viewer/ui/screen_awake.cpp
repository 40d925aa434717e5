#include "screen_awake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QGuiApplication>
#include <QEvent>
#include <QTimerEvent>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "fatal_error.h"

// Xlib's macros (Bool, Status) clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace ombrix {

namespace {

// The asking thread waits this long for each answer: a slow desktop holds up nothing else.
constexpr auto kInhibitAnswerWithin = std::chrono::seconds(25);
// The X server is asked when the bus has not answered in this time.
constexpr auto kX11SuspendAfter = std::chrono::seconds(3);
// The release is sent as the program ends, on the window's thread: a short wait.
constexpr auto kReleaseAnswerWithin = std::chrono::seconds(3);

enum class AwakeBy { kNothing, kPortal, kScreenSaverService };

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

QDBusMessage callOnBus(const QDBusMessage& call, std::chrono::milliseconds within) {
    return QDBusConnection::sessionBus().call(call, QDBus::Block, static_cast<int>(within.count()));
}

// The portal's request, whose Close ends the inhibit; nullopt when the portal refused or is absent.
std::optional<QString> inhibitThroughPortal() {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                                       QStringLiteral("Inhibit"));
    // No parent window: the request is the program's, not one dialog's.
    call << QString() << kInhibitIdle << QVariantMap{{QStringLiteral("reason"), awakeReason()}};
    const QDBusReply<QDBusObjectPath> handle = callOnBus(call, kInhibitAnswerWithin);
    if (!handle.isValid()) return std::nullopt;
    return handle.value().path();
}

// The service's cookie, which UnInhibit takes back; nullopt when refused or absent.
std::optional<uint> inhibitThroughService() {
    QDBusMessage call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                       QStringLiteral("Inhibit"));
    call << kApplication << awakeReason();
    const QDBusReply<uint> cookie = callOnBus(call, kInhibitAnswerWithin);
    if (!cookie.isValid()) return std::nullopt;
    return cookie.value();
}

// What the bus granted, and the call that gives it back.
struct BusInhibit {
    AwakeBy by = AwakeBy::kNothing;
    QDBusMessage release;
};

// On a thread of its own: waits for the bus, however long it takes to answer.
BusInhibit inhibitOnBus() {
    if (!QDBusConnection::sessionBus().isConnected()) return {};
    if (const std::optional<QString> request = inhibitThroughPortal())
        return {AwakeBy::kPortal,
                QDBusMessage::createMethodCall(kPortalService, *request, kPortalRequest, QStringLiteral("Close"))};
    if (const std::optional<uint> cookie = inhibitThroughService()) {
        QDBusMessage release = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService,
                                                              QStringLiteral("UnInhibit"));
        release << *cookie;
        return {AwakeBy::kScreenSaverService, release};
    }
    return {};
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

// The bus's answer, posted from the asking thread to the window's.
class BusAnswered final : public QEvent {
public:
    static QEvent::Type kind() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    explicit BusAnswered(BusInhibit inhibit) : QEvent(kind()), inhibit_(std::move(inhibit)) {}
    const BusInhibit& inhibit() const { return inhibit_; }

private:
    BusInhibit inhibit_;
};

// On the window's thread: takes the bus's answer, and asks the X server when the bus answered
// with nothing or not in time, once at most.
class AwakeKeeper final : public QObject {
public:
    AwakeKeeper() { startTimer(kX11SuspendAfter); }

protected:
    void timerEvent(QTimerEvent* event) override {
        killTimer(event->timerId());
        suspendUnlessKept();
    }
    bool event(QEvent* event) override {
        if (event->type() != BusAnswered::kind()) return QObject::event(event);
        const BusInhibit& inhibit = static_cast<BusAnswered*>(event)->inhibit();
        if (inhibit.by == AwakeBy::kNothing) {
            suspendUnlessKept();
        } else {
            atProgramEnd([release = inhibit.release] { callOnBus(release, kReleaseAnswerWithin); });
            kept_ = true;
        }
        return true;
    }

private:
    void suspendUnlessKept() {
        if (!kept_) kept_ = suspendThroughX11();
    }

    bool kept_ = false;  // by the bus or the X server
};

}  // namespace

void keepScreenAwake() {
    static bool asked = false;
    if (asked) return;
    asked = true;
    // Kept until the program ends, which never destroys it.
    static AwakeKeeper keeper;
    std::thread([] { QCoreApplication::postEvent(&keeper, new BusAnswered(inhibitOnBus())); }).detach();
}

}  // namespace ombrix
