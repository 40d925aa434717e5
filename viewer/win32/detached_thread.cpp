/*
 * Starts a system thread and hands it the work on the heap. The thread's entry function takes
 * ownership of the work and deletes it once it has run.
 */
#include "detached_thread.h"

#include <windows.h>

#include <memory>
#include <system_error>
#include <utility>

namespace ombrix {

namespace {

using Work = std::function<void()>;

DWORD WINAPI runWork(void* context) {
    // Frees the work when runWork returns.
    const std::unique_ptr<Work> work(static_cast<Work*>(context));
    (*work)();
    return 0;
}

}  // namespace

void startDetachedThread(std::function<void()> work) {
    auto owned = std::make_unique<Work>(std::move(work));
    HANDLE thread = CreateThread(nullptr, 0, runWork, owned.get(), 0, nullptr);
    if (!thread) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateThread");
    // Released only once the thread exists. Had CreateThread failed, `owned` would have freed the
    // work on the throw.
    owned.release();  // the thread owns it now
    // Closing the handle leaves the thread running, and nobody waits on it.
    CloseHandle(thread);
}

}  // namespace ombrix
