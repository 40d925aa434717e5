#include "monitor_dpi.h"

#include <string>

namespace ombrix {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
// shcore's GetDpiForMonitor, with MDT_EFFECTIVE_DPI (0) as its type.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

// A function looked up by name; void(*)() first, the one type GCC lets any function type pass through.
template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

GetDpiForWindowFn dpiForWindow() {
    static const auto function = lookUp<GetDpiForWindowFn>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    return function;
}

// shcore comes from the system folder only, never from beside the program; it stays loaded.
GetDpiForMonitorFn dpiForMonitor() {
    static const auto function = [] {
        wchar_t system[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryW(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH - 12) return GetDpiForMonitorFn{nullptr};
        const std::wstring path = std::wstring(system, length) + L"\\shcore.dll";
        return lookUp<GetDpiForMonitorFn>(LoadLibraryW(path.c_str()), "GetDpiForMonitor");
    }();
    return function;
}

// A monitor's reading from 1 to 9600 dots per inch; anything else is taken as the default.
int saneDpi(long long dotsPerInch) {
    constexpr long long kMostDpi = 9600;
    return dotsPerInch > 0 && dotsPerInch <= kMostDpi ? static_cast<int>(dotsPerInch) : USER_DEFAULT_SCREEN_DPI;
}

DotsPerInch screenDotsPerInch() {
    HDC screen = GetDC(nullptr);
    const DotsPerInch dpi{saneDpi(GetDeviceCaps(screen, LOGPIXELSX)), saneDpi(GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

DotsPerInch monitorDotsPerInch(HWND window) {
    if (window != nullptr) {
        if (const GetDpiForWindowFn forWindow = dpiForWindow()) {
            const int dpi = saneDpi(forWindow(window));
            return {dpi, dpi};
        }
    }
    if (const GetDpiForMonitorFn forMonitor = dpiForMonitor()) {
        HMONITOR monitor = window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                             : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
        UINT x = 0;
        UINT y = 0;
        if (SUCCEEDED(forMonitor(monitor, kEffectiveDpi, &x, &y))) return {saneDpi(x), saneDpi(y)};
    }
    return screenDotsPerInch();
}

RECT monitorArea(HWND window) {
    HMONITOR monitor = window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                         : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info) != 0) return info.rcMonitor;
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

DotsPerInch dotsPerInchOfMessage(WPARAM wParam) {
    return {saneDpi(LOWORD(wParam)), saneDpi(HIWORD(wParam))};
}

// Stock fonts are made for the system's scale, which the screen's device context still reports.
HFONT stockFontFor(int stockFont, int dotsPerInchY) {
    LOGFONTW font{};
    GetObjectW(GetStockObject(stockFont), sizeof font, &font);
    font.lfHeight = MulDiv(font.lfHeight, dotsPerInchY, screenDotsPerInch().y);
    font.lfWidth = MulDiv(font.lfWidth, dotsPerInchY, screenDotsPerInch().y);
    return CreateFontIndirectW(&font);
}

}  // namespace ombrix
