#pragma once
// The AppError an action throws, for tests of what fails and how it is reported.

#include <gtest/gtest.h>

#include <functional>

#include "app_error.h"

namespace ombrix::test {

// The AppError `action` throws; fails the test when it throws none.
inline AppError errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& error) {
        return error;
    }
    ADD_FAILURE() << "no error";
    return AppError(0, "");
}

}  // namespace ombrix::test
