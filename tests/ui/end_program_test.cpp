// Ending the program: each end hook runs once, in order; a hook that throws is reported with
// a failure exit code instead of taking the process down with SIGABRT.

#include <QtTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "fatal_error.h"

using namespace ombrix;

namespace {

struct Ended {
    int status = 0;
    std::string trace;  // what the hooks wrote, in order
};

// Registers `hooks` in a child process, ends it with `exitCode` and reports how it ended.
Ended endInChild(const std::vector<std::function<void(int traceFd)>>& hooks, int exitCode) {
    int fds[2];
    if (pipe(fds) != 0) qFatal("pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The test framework's crash handler must not take over the child's end.
        std::signal(SIGABRT, SIG_DFL);
        close(fds[0]);
        for (const auto& hook : hooks) atProgramEnd([hook, fd = fds[1]] { hook(fd); });
        endProgram(exitCode);
    }
    close(fds[1]);
    Ended ended;
    char buffer[64];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) ended.trace.append(buffer, static_cast<size_t>(got));
    close(fds[0]);
    waitpid(child, &ended.status, 0);
    return ended;
}

std::function<void(int)> writes(const char* text) {
    return [text](int fd) { (void)!write(fd, text, std::strlen(text)); };
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::function<void(int)>>)

class EndProgramTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithTheCodeAfterEveryHook_data() {
        using Hooks = std::vector<std::function<void(int)>>;
        QTest::addColumn<Hooks>("hooks");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<QString>("expectedTrace");
        const auto throws = [](int) { throw std::runtime_error("the desktop is gone"); };
        QTest::newRow("hooks in order") << Hooks{writes("a"), writes("b")} << 0 << 0 << "ab";
        QTest::newRow("a hook throws") << Hooks{throws, writes("b")} << 0 << kExitOnError << "b";
        QTest::newRow("a hook throws on an error exit") << Hooks{throws} << 3 << 3 << "";
    }

    void endsWithTheCodeAfterEveryHook() {
        QFETCH(std::vector<std::function<void(int)>>, hooks);
        QFETCH(int, exitCode);
        QFETCH(int, expectedCode);
        QFETCH(QString, expectedTrace);
        const Ended ended = endInChild(hooks, exitCode);
        QVERIFY2(WIFEXITED(ended.status), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(ended.status))));
        QCOMPARE(WEXITSTATUS(ended.status), expectedCode);
        QCOMPARE(QString::fromStdString(ended.trace), expectedTrace);
    }
};

QTEST_APPLESS_MAIN(EndProgramTest)
#include "end_program_test.moc"
