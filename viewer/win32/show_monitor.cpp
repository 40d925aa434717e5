/*
 * Lists the system's monitors through EnumDisplayMonitors. It hands their count, the primary
 * monitor's index and the index of the monitor under the pointer to chosenMonitor, which picks an
 * index from the setting. monitorPresent lists the monitors again to check a kept handle, and
 * areaOf falls back to the primary screen's size.
 */
#include "show_monitor.h"

#include <optional>
#include <vector>

#include "monitor_choice.h"

namespace ombrix {

namespace {

BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*area*/, LPARAM list) {
    reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
    return TRUE;
}

// Every monitor, in the system's order.
std::vector<HMONITOR> monitors() {
    std::vector<HMONITOR> all;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::optional<std::size_t> indexOf(const std::vector<HMONITOR>& all, HMONITOR monitor) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == monitor) return i;
    return std::nullopt;
}

}  // namespace

HMONITOR chooseShowMonitor(std::int32_t setting) {
    const std::vector<HMONITOR> all = monitors();
    // The primary monitor is the one whose area contains the desktop point (0, 0).
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (all.empty()) return primary;
    POINT pointer{};
    std::optional<std::size_t> underPointer;
    // When the pointer is off every monitor or its position cannot be read, chosenMonitor gets no
    // index.
    if (GetCursorPos(&pointer)) underPointer = indexOf(all, MonitorFromPoint(pointer, MONITOR_DEFAULTTONULL));
    return all[chosenMonitor(setting, all.size(), indexOf(all, primary).value_or(0), underPointer)];
}

bool monitorPresent(HMONITOR monitor) { return indexOf(monitors(), monitor).has_value(); }

RECT areaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info) != 0) return info.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace ombrix
