// A stand-in for the desktop on a private session bus: it offers the portal's Inhibit, the
// ScreenSaver service, both or neither (the first argument: portal, screensaver, both, none)
// and prints each inhibit and its release, and when an inhibiting program leaves the bus,
// so that a test can read what the viewer asked for. With "held", the portal takes each
// inhibit and never answers it (a desktop that hangs), beside a ScreenSaver service that does.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QList>
#include <QVariantMap>
#include <cstdio>
#include <cstring>

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

}  // namespace

// Reports inhibiting programs that leave the bus.
class Departures : public QObject {
    Q_OBJECT

public:
    Departures() : watcher_(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForUnregistration) {
        connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                [](const QString& name) { say(QStringLiteral("gone ") + name); });
    }
    void watch(const QString& name) { watcher_.addWatchedService(name); }

private:
    QDBusServiceWatcher watcher_;
};

class FakeRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    explicit FakeRequest(QString path) : path_(std::move(path)) {}

public slots:
    void Close() {
        say(QStringLiteral("portal-close ") + path_);
        QDBusConnection::sessionBus().unregisterObject(path_);
        deleteLater();
    }

private:
    QString path_;
};

class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    FakePortal(Departures& departures, bool held) : departures_(departures), held_(held) {}

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options) {
        departures_.watch(message().service());
        if (held_) {
            setDelayedReply(true);
            heldCalls_.push_back(message());
            say(QStringLiteral("portal-held"));
            return {};
        }
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/caller/ombrix%1").arg(++count_);
        QDBusConnection::sessionBus().registerObject(path, new FakeRequest(path), QDBusConnection::ExportAllSlots);
        say(QStringLiteral("portal-inhibit window='%1' flags=%2 reason=%3 -> %4")
                .arg(window)
                .arg(flags)
                .arg(options.value(QStringLiteral("reason")).toString(), path));
        return QDBusObjectPath(path);
    }

private:
    Departures& departures_;
    bool held_;
    QList<QDBusMessage> heldCalls_;  // kept unanswered for as long as the fake runs
    int count_ = 0;
};

class FakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit FakeScreenSaver(Departures& departures) : departures_(departures) {}

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        departures_.watch(message().service());
        say(QStringLiteral("inhibit %1 (%2) -> %3").arg(application, reason).arg(++cookie_));
        return cookie_;
    }
    void UnInhibit(uint cookie) { say(QStringLiteral("uninhibit %1").arg(cookie)); }

private:
    Departures& departures_;
    uint cookie_ = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString offer = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screensaver");
    QDBusConnection bus = QDBusConnection::sessionBus();
    Departures departures;
    const bool held = offer == QLatin1String("held");
    FakePortal portal(departures, held);
    FakeScreenSaver saver(departures);
    if (offer == QLatin1String("portal") || offer == QLatin1String("both") || held) {
        if (!bus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots) ||
            !bus.registerService("org.freedesktop.portal.Desktop"))
            return 1;
    }
    if (offer == QLatin1String("screensaver") || offer == QLatin1String("both") || held) {
        if (!bus.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots) ||
            !bus.registerService("org.freedesktop.ScreenSaver"))
            return 1;
    }
    say(QStringLiteral("ready"));
    return QCoreApplication::exec();
}

#include "fake_screensaver.moc"
