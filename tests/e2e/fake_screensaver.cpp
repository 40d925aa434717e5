// A stand-in for the desktop's screen saver on a private session bus: it owns
// org.freedesktop.ScreenSaver and prints each Inhibit and UnInhibit, and when an inhibiting
// program leaves the bus, so that a test can read what the viewer asked for.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <cstdio>

class FakeScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    FakeScreenSaver() : watcher_(QString(), QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForUnregistration) {
        connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [](const QString& name) {
            std::printf("gone %s\n", qPrintable(name));
            std::fflush(stdout);
        });
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        watcher_.addWatchedService(message().service());
        std::printf("inhibit %s (%s) -> %u\n", qPrintable(application), qPrintable(reason), ++cookie_);
        std::fflush(stdout);
        return cookie_;
    }
    void UnInhibit(uint cookie) {
        std::printf("uninhibit %u\n", cookie);
        std::fflush(stdout);
    }

private:
    QDBusServiceWatcher watcher_;
    uint cookie_ = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    FakeScreenSaver saver;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/org/freedesktop/ScreenSaver", &saver, QDBusConnection::ExportAllSlots) ||
        !bus.registerService("org.freedesktop.ScreenSaver"))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_screensaver.moc"
