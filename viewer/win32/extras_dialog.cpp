/*
 * Runs the modal Extras dialog over the settings store. runExtrasDialog builds a DialogState on
 * its stack with the current values and the Monitor choices, and passes its address to the dialog.
 * extrasProc keeps the state through keptDialogState, and load fills the controls from it. On OK,
 * confirm reads the controls back with chosen and saves only the keys that changed. A save failure
 * is kept in the state and rethrown after DialogBoxParamW has returned.
 */
#include "extras_dialog.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

#include <exception>
#include <string_view>
#include <vector>

#include "dialog_state.h"
#include "extras_values.h"
#include "resource.h"
#include "text_pattern.h"
#include "user_texts.h"
#include "wide_text.h"

namespace ombrix {

namespace {

struct DialogState {
    // The caller's store, used only while the dialog runs.
    SettingsStore& settings;
    ExtrasState loaded;
    // load adds the entries in this order, so list position i is monitors[i].
    std::vector<int> monitors;   // the Monitor values, in the list's order
    std::exception_ptr failure;  // raised after the dialog has closed, not through its window procedure
};

void setText(HWND dialog, int id, std::string_view text) {
    SetDlgItemTextW(dialog, id, toWide(std::string(text)).c_str());
}

// The switches sit on consecutive IDs from IDC_SWITCH0, and their hints from IDC_HINT0, one per
// index.
int switchId(std::size_t index) { return IDC_SWITCH0 + static_cast<int>(index); }

void setTexts(HWND dialog) {
    SetWindowTextW(dialog, toWide(std::string(kExtrasTitle)).c_str());
    for (std::size_t i = 0; i < kExtraSwitchTexts.size(); ++i) {
        setText(dialog, switchId(i), kExtraSwitchTexts[i].caption);
        setText(dialog, IDC_HINT0 + static_cast<int>(i), kExtraSwitchTexts[i].hint);
    }
    setText(dialog, IDC_MONITORLABEL, kMonitorCaption);
    setText(dialog, IDC_MONITORHINT, kMonitorHint);
    setText(dialog, IDC_FADELABEL, kFadeCaption);
    setText(dialog, IDC_FADEUNIT, kFadeSuffix);
    setText(dialog, IDC_FADEHINT, kFadeHint);
    setText(dialog, IDOK, kOkCaption);
    setText(dialog, IDCANCEL, kCancelCaption);
}

void load(HWND dialog, const DialogState& state) {
    SendMessageW(dialog, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_OMBRIX))));
    setTexts(dialog);
    for (std::size_t i = 0; i < kExtraSwitches.size(); ++i)
        CheckDlgButton(dialog, switchId(i), state.loaded.switches[i] ? BST_CHECKED : BST_UNCHECKED);
    HWND list = GetDlgItem(dialog, IDC_MONITOR);
    for (std::size_t i = 0; i < state.monitors.size(); ++i) {
        const ChoiceCaption caption = monitorChoiceCaption(state.monitors[i]);
        const std::wstring text = toWide(fillPattern(caption.pattern, caption.arguments));
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // When no entry equals the loaded value, nothing is selected, and chosen then keeps the
        // loaded value.
        if (state.monitors[i] == state.loaded.monitor) SendMessageW(list, CB_SETCURSEL, i, 0);
    }
    HWND spin = GetDlgItem(dialog, IDC_FADESPIN);
    // The spin box runs from 0 to kMaxFadeMs.
    SendMessageW(spin, UDM_SETRANGE32, 0, kMaxFadeMs);
    // A single acceleration entry with a delay of 0 seconds, so every arrow step changes the value
    // by kFadeStepMs from the first click on.
    UDACCEL step{0, kFadeStepMs};
    SendMessageW(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
    SendMessageW(spin, UDM_SETPOS32, 0, state.loaded.fadeMs);
}

ExtrasState chosen(HWND dialog, const DialogState& state) {
    ExtrasState values;
    for (std::size_t i = 0; i < kExtraSwitches.size(); ++i)
        values.switches[i] = IsDlgButtonChecked(dialog, switchId(i)) == BST_CHECKED;
    const auto index = SendDlgItemMessageW(dialog, IDC_MONITOR, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 with no selection, and the loaded Monitor value is then kept.
    values.monitor = index >= 0 && static_cast<std::size_t>(index) < state.monitors.size()
                         ? state.monitors[static_cast<std::size_t>(index)]
                         : state.loaded.monitor;
    // The spin box reads its edit field's text and keeps it within its range.
    values.fadeMs = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FADESPIN, UDM_GETPOS32, 0, 0));
    return values;
}

void confirm(HWND dialog, DialogState& state) {
    try {
        // Nothing changed leaves the store as it is.
        const KeyTexts changed = changedExtras(state.loaded, chosen(dialog, state));
        if (!changed.empty()) state.settings.saveAll(changed);
    } catch (...) {
        // The dialog still closes with IDOK, and runExtrasDialog raises the failure.
        state.failure = std::current_exception();
    }
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK extrasProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = keptDialogState<DialogState>(dialog, message, lParam, load);
    // Returning TRUE lets the system give the focus to the first control.
    if (message == WM_INITDIALOG) return TRUE;
    // FALSE hands every other message to the dialog manager's default handling.
    if (!state || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK: confirm(dialog, *state); return TRUE;
        // IDCANCEL also arrives for Esc and the close box.
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void runExtrasDialog(SettingsStore& settings) {
    // The up-down class has to be registered before the dialog template can create its spin
    // control.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    // One count feeds both the loaded values and the list of choices, so the two agree.
    const int knownScreens = GetSystemMetrics(SM_CMONITORS);
    DialogState state{settings,
                      loadExtras([&settings](const SettingKey& key) { return settings.read(key.name, key.defaultText); },
                                 knownScreens),
                      monitorChoices(knownScreens), nullptr};
    // The state's address stays valid, since DialogBoxParamW returns only after the dialog has
    // closed. The null owner leaves the dialog without an owner window.
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_EXTRAS), nullptr, extrasProc,
                    reinterpret_cast<LPARAM>(&state));
    if (state.failure) std::rethrow_exception(state.failure);
}

}  // namespace ombrix
