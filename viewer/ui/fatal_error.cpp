#include "fatal_error.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "error_report.h"
#include "user_texts.h"

namespace ombrix {

namespace {

std::vector<std::function<void()>>& endHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

void atProgramEnd(std::function<void()> hook) { endHooks().push_back(std::move(hook)); }

void endProgram(int exitCode) {
    // Taken out first: a hook that ends the program again, or registers another, must not
    // run the list twice or change it while it is being walked.
    const std::vector<std::function<void()>> hooks = std::exchange(endHooks(), {});
    for (const auto& hook : hooks) {
        // An exception leaving here would reach std::terminate and end in SIGABRT.
        try {
            hook();
        } catch (...) {
            std::fputs("Ombrix: releasing what the desktop was asked for failed at the end\n", stderr);
            if (exitCode == 0) exitCode = kExitOnError;
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    // Ending at once skips the leak check that would run at a normal exit.
    __lsan_do_leak_check();
#endif
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void showErrorReport(const AppError& error) {
    reportErrors(std::string(kProgramName), {error}, ErrorBox::kWherePossible);
}

}  // namespace ombrix
