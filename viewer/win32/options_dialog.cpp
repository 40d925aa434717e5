/*
 * The modal options dialog. runOptionsDialog reads the settings into an OptionsState and hands the
 * dialog a DialogState through its lParam; keptDialogState, given load, fills the controls when
 * the dialog starts. The delay and the background colour are kept in the state as they change,
 * while the check boxes and the option group are read only when OK is pressed, which saves
 * everything. Cancel saves nothing. An exception from saving is held in the state and rethrown
 * once DialogBoxParamW has returned.
 */
#include "options_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <optional>

#include "choosers.h"
#include "dialog_state.h"
#include "options_values.h"
#include "resource.h"
#include "wide_text.h"

namespace ombrix {

namespace {

// The delay label's ink when automatic cycling is on, and the grey when it is off; a static's text
// colour can only be set in WM_CTLCOLORSTATIC.
constexpr COLORREF kLabelOn = RGB(0, 0, 0);
constexpr COLORREF kLabelOff = RGB(0x80, 0x80, 0x80);
// One page of the delay scroll bar, in seconds.
constexpr int kDelayPageSeconds = 5;

struct DialogState {
    SettingsStore& settings;
    OptionsState values;
    std::exception_ptr failure;  // raised after the dialog has closed, not through its window procedure
};

void setChecked(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void showDelay(HWND dialog, int seconds) {
    SetDlgItemTextW(dialog, IDC_DELAYLABEL, toWide(delayLabel(seconds)).c_str());
}

// Tab enters the option group on its selected option, whichever it is: only that option is a
// tab stop (the group still starts at the first). The arrows move and select by themselves,
// the options being automatic radio buttons.
void keepTabOnSelectedOption(HWND dialog) {
    // The three option ids must be consecutive: this loop, CheckRadioButton and confirm all count
    // from IDC_SMALL0.
    for (int id = IDC_SMALL0; id <= IDC_SMALL2; ++id) {
        HWND option = GetDlgItem(dialog, id);
        const LONG_PTR style = GetWindowLongPtrW(option, GWL_STYLE);
        SetWindowLongPtrW(option, GWL_STYLE, isChecked(dialog, id) ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

// Only the scroll bar is disabled; the label is repainted so that WM_CTLCOLORSTATIC gives it the
// matching ink.
void showAutoCycle(HWND dialog, bool on) {
    EnableWindow(GetDlgItem(dialog, IDC_DELAY), on ? TRUE : FALSE);
    InvalidateRect(GetDlgItem(dialog, IDC_DELAYLABEL), nullptr, TRUE);
}

void addSwatchTip(HWND dialog) {
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Static, so that the text lives as long as the dialog and gives the non-const pointer that
    // lpszText takes.
    static wchar_t text[] = L"Click to change";
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // uId holds the swatch's window handle, and the tooltip subclasses the dialog to watch the
    // mouse itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(dialog, IDC_BACKCOLOR));
    tool.lpszText = text;
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void load(HWND dialog, const DialogState& state) {
    const OptionsState& values = state.values;
    SendMessageW(dialog, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_OMBRIX))));
    setChecked(dialog, IDC_SHRINK, values.shrinkLarge);
    setChecked(dialog, IDC_LOOP, values.loop);
    // A smallAction of 1, for example, checks IDC_SMALL1 and clears the other two.
    CheckRadioButton(dialog, IDC_SMALL0, IDC_SMALL2, IDC_SMALL0 + values.smallAction);
    // After the option is checked, since the tab stop follows the checked option.
    keepTabOnSelectedOption(dialog);
    setChecked(dialog, IDC_AUTOCYCLE, values.autoCycle);
    HWND bar = GetDlgItem(dialog, IDC_DELAY);
    // In order: size, mask, minimum, maximum, page of 0, position, track position.
    SCROLLINFO range{sizeof range, SIF_RANGE | SIF_PAGE | SIF_POS, kMinDelaySeconds, kMaxDelaySeconds, 0,
                     values.delaySeconds, 0};
    // A page of 0 keeps the whole range reachable; the page step is handled in WM_HSCROLL.
    SetScrollInfo(bar, SB_CTL, &range, TRUE);
    showAutoCycle(dialog, values.autoCycle);
    showDelay(dialog, values.delaySeconds);
    addSwatchTip(dialog);
}

void scroll(HWND dialog, DialogState& state, WPARAM wParam) {
    int seconds = state.values.delaySeconds;
    switch (LOWORD(wParam)) {
        case SB_LINELEFT: --seconds; break;
        case SB_LINERIGHT: ++seconds; break;
        case SB_PAGELEFT: seconds -= kDelayPageSeconds; break;
        case SB_PAGERIGHT: seconds += kDelayPageSeconds; break;
        case SB_LEFT: seconds = kMinDelaySeconds; break;
        case SB_RIGHT: seconds = kMaxDelaySeconds; break;
        // The value changes when a drag ends, not at each position it passes.
        case SB_THUMBPOSITION: seconds = static_cast<short>(HIWORD(wParam)); break;
        default: return;
    }
    // From kMaxDelaySeconds - 2, for example, a page right would go 3 past the end and stops at
    // kMaxDelaySeconds.
    seconds = std::clamp(seconds, kMinDelaySeconds, kMaxDelaySeconds);
    // Set even when the value does not change, so the thumb goes back to the clamped position
    // after a drag or a step past the end.
    SetScrollPos(GetDlgItem(dialog, IDC_DELAY), SB_CTL, seconds, TRUE);
    if (seconds == state.values.delaySeconds) return;
    state.values.delaySeconds = seconds;
    showDelay(dialog, seconds);
}

void pickBackColor(HWND dialog, DialogState& state) {
    const std::int32_t chosen = PickColor(dialog, state.values.backColor);
    // The swatch keeps whatever swatchAfterChooser makes of the old colour and the chooser's
    // result; the repaint sends WM_DRAWITEM, which draws the new colour.
    state.values.backColor = swatchAfterChooser(state.values.backColor, chosen);
    InvalidateRect(GetDlgItem(dialog, IDC_BACKCOLOR), nullptr, TRUE);
}

void drawSwatch(const DRAWITEMSTRUCT& item, COLORREF colour) {
    RECT rect = item.rcItem;
    // BF_ADJUST shrinks the rectangle inside the edge, so the fill leaves the bevel whole; the
    // edge is sunken while the button is pressed.
    DrawEdge(item.hDC, &rect, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(item.hDC, &rect, brush);
    DeleteObject(brush);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &rect);
}

void confirm(HWND dialog, DialogState& state) {
    OptionsState& values = state.values;
    values.shrinkLarge = isChecked(dialog, IDC_SHRINK);
    values.loop = isChecked(dialog, IDC_LOOP);
    // If no option is checked, smallAction keeps its loaded value.
    for (int index = 0; index <= 2; ++index)
        if (isChecked(dialog, IDC_SMALL0 + index)) values.smallAction = index;
    values.autoCycle = isChecked(dialog, IDC_AUTOCYCLE);
    // The dialog still closes with IDOK when saving fails; runOptionsDialog rethrows the failure
    // after the dialog is gone.
    try {
        saveOptions(state.settings, values);
    } catch (...) {
        state.failure = std::current_exception();
    }
    EndDialog(dialog, IDOK);
}

INT_PTR handleCommand(HWND dialog, DialogState& state, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case IDC_AUTOCYCLE: showAutoCycle(dialog, isChecked(dialog, IDC_AUTOCYCLE)); return TRUE;
        case IDC_SMALL0:
        case IDC_SMALL1:
        // A click on an option moves the group's single tab stop to it.
        case IDC_SMALL2: keepTabOnSelectedOption(dialog); return TRUE;
        case IDC_BACKCOLOR: pickBackColor(dialog, state); return TRUE;
        case IDOK: confirm(dialog, state); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

INT_PTR CALLBACK optionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Called for every message; it returns null for messages that arrive before WM_INITDIALOG has
    // handed over the state.
    auto* state = keptDialogState<DialogState>(dialog, message, lParam, load);
    // TRUE lets the system give focus to the first control that takes it.
    if (message == WM_INITDIALOG) return TRUE;
    if (!state) return FALSE;
    switch (message) {
        case WM_COMMAND: return handleCommand(dialog, *state, wParam);
        case WM_HSCROLL: scroll(dialog, *state, wParam); return TRUE;
        case WM_DRAWITEM: drawSwatch(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), static_cast<COLORREF>(state->values.backColor)); return TRUE;
        case WM_CTLCOLORSTATIC:
            // Only the delay label gets its own colours; other statics keep the dialog's defaults
            // through FALSE.
            if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_DELAYLABEL)) {
                auto dc = reinterpret_cast<HDC>(wParam);
                SetTextColor(dc, isChecked(dialog, IDC_AUTOCYCLE) ? kLabelOn : kLabelOff);
                SetBkMode(dc, TRANSPARENT);
                // The button-face brush paints the label's background, and the text is drawn
                // transparently over it.
                return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
            }
            return FALSE;
        default: return FALSE;
    }
}

}  // namespace

void runOptionsDialog(HWND owner, SettingsStore& settings) {
    // Each setting is read through readSetting on this store.
    DialogState state{settings, loadOptions([&settings](const SettingKey& key) { return readSetting(settings, key); }),
                      nullptr};
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), owner, optionsProc,
                    reinterpret_cast<LPARAM>(&state));
    if (state.failure) std::rethrow_exception(state.failure);
}

}  // namespace ombrix
