#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "detached_thread.h"

namespace ombrix {
namespace {

// Many threads started and let go in quick succession, as a show that steps fast starts its
// decodes: every one must run its work. The posix-thread runtime's detached threads failed
// this under a 32-bit Wine (some ended on a null read before their work).
TEST(DetachedThread, EveryWorkStartedRuns) {
    constexpr int kThreads = 300;
    std::mutex mutex;
    std::condition_variable allRan;
    int ran = 0;
    for (int i = 0; i < kThreads; ++i) {
        startDetachedThread([&] {
            const std::lock_guard lock(mutex);
            if (++ran == kThreads) allRan.notify_one();
        });
    }
    std::unique_lock lock(mutex);
    EXPECT_TRUE(allRan.wait_for(lock, std::chrono::minutes(2), [&] { return ran == kThreads; }))
        << ran << " of " << kThreads << " ran";
}

}  // namespace
}  // namespace ombrix
