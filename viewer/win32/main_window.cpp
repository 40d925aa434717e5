#include "main_window.h"

#include <windowsx.h>

#include <cstdio>
#include <new>
#include <utility>

#include "choosers.h"
#include "decode_use.h"
#include "fade.h"
#include "error_report.h"
#include "fit.h"
#include "media_kind.h"
#include "opt_in_settings.h"
#include "options_dialog.h"
#include "picture_file.h"
#include "pointer_visibility.h"
#include "resource.h"
#include "screen_awake.h"
#include "show_monitor.h"
#include "user_texts.h"
#include "wide_text.h"
#include "window_class.h"
#include "window_owner.h"

namespace ombrix {

namespace {

constexpr wchar_t kWindowClass[] = L"OmbrixShow";
constexpr UINT_PTR kSlideTimerId = 1;
constexpr UINT_PTR kBarTimerId = 2;  // the folder read's notice uses the next two
constexpr UINT_PTR kFadeTimerId = 5;
constexpr UINT kFadeFrameMs = 16;  // about one frame of a 60 Hz screen

void registerShowClass() {
    registerWindowClass({kWindowClass, DefWindowProcW, nullptr, CS_DBLCLKS,
                         LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_OMBRIX))});
}

}  // namespace

MainWindow::MainWindow(SettingsStore& settings, std::shared_ptr<const FolderLister> folders)
    : settings_(settings),
      // The primary monitor's, where the window opens.
      pointerTwipsPerPixelX_(twipsPerPixel(monitorDotsPerInch(nullptr).x)),
      pointerTwipsPerPixelY_(twipsPerPixel(monitorDotsPerInch(nullptr).y)),
      twipsPerPixelX_(pointerTwipsPerPixelX_),
      twipsPerPixelY_(pointerTwipsPerPixelY_),
      shownFormats_(wicShownFormats()),
      slideTimer_(kSlideTimerId),
      barTimerPort_(kBarTimerId),
      engine_(*this, settings, *folders, slideTimer_, barTimerPort_, pointerTwipsPerPixelX_, pointerTwipsPerPixelY_,
              kWindowsSeparators),
      pauseCaption_(kCaptionRunning) {
    registerShowClass();
    // Made on the chosen monitor, whose size every placement then reads from the window.
    showMonitor_ = chooseShowMonitor(readSettingNow(settings_, kMonitor).value);
    const RECT chosen = areaOf(showMonitor_);
    window_ = CreateWindowExW(WS_EX_TOPMOST, kWindowClass, toWide(kWindowCaption).c_str(),
                              WS_POPUP | WS_CLIPCHILDREN, chosen.left, chosen.top, chosen.right - chosen.left,
                              chosen.bottom - chosen.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    attachOwner<MainWindow, &MainWindow::handle>(window_, this);
    slideTimer_.attach(window_);
    barTimerPort_.attach(window_);
    preparer_.attach(window_);
    setBackColor(0);
    reading_ = std::make_unique<FolderReading>(
        window_, std::move(folders), [this](FolderRead read) { folderRead(std::move(read)); },
        [this] {
            if (showWanted_ && !IsWindowVisible(window_)) putOverScreen();
        });

    // The window's own monitor now that it has one; the bar is made to its scale.
    const DotsPerInch dpi = monitorDotsPerInch(window_);
    twipsPerPixelX_ = twipsPerPixel(dpi.x);
    twipsPerPixelY_ = twipsPerPixel(dpi.y);
    labelFont_ = stockFontFor(DEFAULT_GUI_FONT, dpi.y);
    captionFont_ = stockFontFor(SYSTEM_FONT, dpi.y);
    makeBar();
    position_ = std::make_unique<NameLabel>(window_);
}

void MainWindow::makeBar() {
    const bool shown = bar_ && IsWindowVisible(bar_->window());
    // The old bar's windows go while their owner still exists to take their last messages.
    if (bar_) DestroyWindow(bar_->window());
    bar_.reset();
    ButtonBar::Handlers handlers;
    handlers.action = [this](BarAction action) { engine_.runBarAction(action); };
    handlers.pointerMoved = [this](MoveSource source, int x, int y) { pointerReport(source, x, y); };
    bar_ = std::make_unique<ButtonBar>(window_, twipsPerPixelX_, twipsPerPixelY_, captionFont_, std::move(handlers));
    bar_->placeAtRight(screenPixels().cx);
    bar_->showPauseCaption(pauseCaption_, pauseEnabled_);
    bar_->setShown(shown);
}

void MainWindow::dotsPerInchChanged(DotsPerInch dpi) {
    twipsPerPixelX_ = twipsPerPixel(dpi.x);
    twipsPerPixelY_ = twipsPerPixel(dpi.y);
    HFONT oldLabelFont = std::exchange(labelFont_, stockFontFor(DEFAULT_GUI_FONT, dpi.y));
    HFONT oldCaptionFont = std::exchange(captionFont_, stockFontFor(SYSTEM_FONT, dpi.y));
    makeBar();
    placePosition();
    if (oldLabelFont) DeleteObject(oldLabelFont);
    if (oldCaptionFont) DeleteObject(oldCaptionFont);
    // Full screen, whatever size the system suggests for the new scale.
    const RECT area = monitorArea(window_);
    SetWindowPos(window_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow() {
    movie_.reset();
    if (window_) DestroyWindow(window_);
    if (background_) DeleteObject(background_);
    if (labelFont_) DeleteObject(labelFont_);
    if (captionFont_) DeleteObject(captionFont_);
    // A decode still running owns what it uses and finds the window gone; the process may end
    // under it.
    abandonDecode();
}

void MainWindow::showOverScreen() {
    showWanted_ = true;
    if (engine_.onShow() == OnShow::kReading && !reading_->noticeShown()) return;
    putOverScreen();
}

void MainWindow::putOverScreen() {
    keepScreenAwake();
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    SetFocus(window_);
    UpdateWindow(window_);
}

SIZE MainWindow::screenPixels() const {
    const RECT area = monitorArea(window_);
    return {area.right - area.left, area.bottom - area.top};
}

std::string MainWindow::chooseFolder() { return BrowseForFolder("", window_, toWide(kChooseFolderPrompt)); }

void MainWindow::coverScreen() {
    const RECT area = monitorArea(window_);
    SetWindowPos(window_, HWND_TOPMOST, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOACTIVATE);
    bar_->placeAtRight(area.right - area.left);
    bar_->setShown(false);
}

void MainWindow::folderRead(FolderRead read) {
    if (read.error) return engine_.folderUnreadable(*read.error);
    engine_.folderListed(std::move(read.files));
    if (showWanted_ && !exitCode() && !IsWindowVisible(window_)) putOverScreen();
}

void MainWindow::reportNoPictures(const std::string& folder) {
    std::fputs(emptyFolderReport(folder).c_str(), stderr);
    std::fflush(stderr);
    // A slow read showed the window with its notice; the message comes without it, as for any empty folder.
    ShowWindow(window_, SW_HIDE);
    MessageBoxW(nullptr, toWide(kNoPicturesText).c_str(), toWide(kProgramName).c_str(), MB_OK | MB_ICONERROR);
}

void MainWindow::readyMovies() {
    MoviePlayer::Handlers handlers;
    handlers.ended = [this] { engine_.movieEnded(); };
    handlers.failed = [this](const std::string& reason) { engine_.movieFailed(reason); };
    handlers.pointerMoved = [this](int x, int y) {
        RECT rect{};
        GetWindowRect(movie_->window(), &rect);
        MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&rect), 2);
        pointerReport(MoveSource::kMovie, x + rect.left, y + rect.top);
    };
    movie_ = std::make_unique<MoviePlayer>(window_, std::move(handlers));
}

// The look-ahead stays: the entry that follows is most likely its picture.
void MainWindow::clearEntry() {
    if (loading_) abandonDecode();
    fadingTo_.clear();
    if (movie_) movie_->stop();
    keepLeavingPicture();
    if (picture_.shown()) InvalidateRect(window_, &picture_.place(), TRUE);
    picture_.clear();
}

// A fade still running ends at once, its picture the one that leaves.
void MainWindow::keepLeavingPicture() {
    KillTimer(window_, kFadeTimerId);
    if (fadeLength(readSetting(settings_, kFade)).count() == 0 || !picture_.shown()) return;
    fade_.keepLeaving(std::exchange(picture_, ShownPicture{}));
    InvalidateRect(window_, nullptr, FALSE);
}

// The show's monitor went: the show moves to the primary one, its entry fitted again.
void MainWindow::displayChanged() {
    if (monitorPresent(showMonitor_)) return;
    showMonitor_ = chooseShowMonitor(0);
    const RECT area = areaOf(showMonitor_);
    SetWindowPos(window_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    engine_.screenChanged();
}

void MainWindow::fadeTick() {
    InvalidateRect(window_, nullptr, FALSE);
    if (!fade_.over()) return;
    KillTimer(window_, kFadeTimerId);
    fade_.stop();
    engine_.pictureLoaded();
}

// The bar model holds the label, an empty one when the bar is the five buttons alone.
void MainWindow::showPosition(std::string_view /*name*/, std::size_t /*index*/, std::size_t /*count*/) {
    if (engine_.bar().nameLabel().empty()) position_->setShown(false);
    else placePosition();
}

void MainWindow::placePosition() {
    position_->placeBeside(*bar_, engine_.bar().nameLabel(), labelFont_, twipsPerPixelX_);
}

RECT MainWindow::placeEntry(PixelSize natural) const {
    const SIZE screen = screenPixels();
    const PixelRect placed =
        ombrix::placeEntry(natural.width, natural.height, screen.cx, screen.cy, twipsPerPixelX_, twipsPerPixelY_,
                           [this](const SettingKey& key) { return readSetting(settings_, key); });
    return {placed.x, placed.y, placed.x + placed.width, placed.y + placed.height};
}

// The fitting values are read here, on the window's thread; the decode's thread only uses them.
FitValues MainWindow::fitNow() const {
    const SIZE screen = screenPixels();
    return {screen.cx,
            screen.cy,
            twipsPerPixelX_,
            twipsPerPixelY_,
            readFitSettings(settings_),
            readSettingNow(settings_, kColourProfiles).value != 0};
}

bool MainWindow::showPreparedPicture(const std::string& path) {
    std::optional<DecodedPicture> prepared = preparer_.take(path, fitNow());
    if (!prepared) return false;
    try {
        if (showDecoded(std::move(*prepared))) return true;
    } catch (const std::bad_alloc&) {
        // Nothing changed on screen; the load that follows reports the memory if it lacks too.
        return false;
    }
    fadingTo_ = path;  // on screen once its fade ends
    return false;
}

// A decode of this picture already at work for the same placement (the look-ahead) is waited
// for rather than repeated.
bool MainWindow::loadPicture(const std::string& path) {
    if (!fadingTo_.empty() && fadingTo_ == path) return false;
    if (preparer_.preparing(path, fitNow())) loadFresh_ = false;
    else decodeAfresh(path);
    loading_ = path;
    return false;
}

void MainWindow::decodeAfresh(const std::string& path) {
    loadFresh_ = true;
    preparer_.prepare(path, fitNow());
}

void MainWindow::preparePicture(const std::string& path, std::int32_t shrinkLarge, std::int32_t smallAction) {
    if (loading_) return;  // the one decode is the load's
    FitValues fit = fitNow();
    fit.settings = {{shrinkLarge, std::nullopt}, {smallAction, std::nullopt}};
    preparer_.prepare(path, fit);
}

void MainWindow::abandonDecode() {
    loading_.reset();
    preparer_.cancel();
}

void MainWindow::pictureDecoded(WPARAM number) {
    if (!loading_ || !preparer_.endOf(number)) return;
    const std::string path = *std::exchange(loading_, std::nullopt);
    PicturePreparer::Ended ended = preparer_.takeEnded(path, fitNow());
    switch (useOfDecode(ended.outcome, loadFresh_)) {
        case DecodeUse::kShow: break;
        case DecodeUse::kReportFailure: return engine_.pictureFailed(*ended.decoded.error);
        case DecodeUse::kDecodeAgain:
            // Made for an older file or other settings, or failed ahead of its turn.
            try {
                decodeAfresh(path);
                loading_ = path;
            } catch (const AppError& error) {
                engine_.pictureFailed(error);
            }
            return;
    }
    try {
        if (!showDecoded(std::move(ended.decoded))) return;
    } catch (const std::bad_alloc&) {
        // Nothing changed on screen: showDecoded allocates before it replaces anything.
        return engine_.pictureFailed(pictureError(path, std::string(kNoMemoryToDecode)));
    }
    engine_.pictureLoaded();
}

bool MainWindow::showDecoded(DecodedPicture decoded) {
    picture_.show(std::move(decoded.picture), decoded.placed, backColour_);
    const bool fading = fade_.holdsLeaving() && IsWindowVisible(window_) &&
                        fade_.begin(fadeLength(readSetting(settings_, kFade)), screenPixels());
    if (fading) SetTimer(window_, kFadeTimerId, kFadeFrameMs, nullptr);
    else fade_.stop();
    InvalidateRect(window_, fading ? nullptr : &picture_.place(), FALSE);
    // On screen before the delay starts counting.
    if (IsWindowVisible(window_)) UpdateWindow(window_);
    return !fading;
}

void MainWindow::loadMovie(const std::string& path) {
    abandonDecode();
    fade_.stop();  // a movie starts as with no fade
    InvalidateRect(window_, nullptr, TRUE);
    if (!movie_) readyMovies();
    movie_->load(path);
}

void MainWindow::playMovie(PixelSize natural) {
    RECT placement{};
    if (natural.width > 0 && natural.height > 0) placement = placeEntry(natural);
    movie_->play(placement);
    if (IsWindowVisible(bar_->window())) bar_->setShown(true);
}

void MainWindow::setBackColor(std::int32_t colour) {
    backColour_ = static_cast<COLORREF>(colour) & 0x00FFFFFF;
    if (background_) DeleteObject(background_);
    background_ = CreateSolidBrush(backColour_);
    picture_.setBackground(backColour_);
    InvalidateRect(window_, nullptr, TRUE);
}

void MainWindow::setBarShown(bool shown) {
    if (shown) ShowPointer();
    else HidePointer();
    bar_->setShown(shown);
    const bool named = shown && !engine_.bar().nameLabel().empty();
    position_->setShown(named);
}

void MainWindow::showPauseButton(std::string_view caption, bool enabled) {
    pauseCaption_ = caption;
    pauseEnabled_ = enabled;
    bar_->showPauseCaption(caption, enabled);
}

void MainWindow::runOptionsDialog() { ombrix::runOptionsDialog(window_, settings_); }

// As the stage promises: nothing plays on and the window stays on screen; it only stops being
// top-most, so that the report, which has no owner, opens in front of it.
void MainWindow::reportError(const AppError& error) {
    if (movie_) movie_->stop();
    KillTimer(window_, kFadeTimerId);
    fade_.stop();
    InvalidateRect(window_, nullptr, TRUE);
    SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    reportErrors(std::string(kProgramName), {error}, ErrorBox::kWherePossible);
}

// Leaves every message loop, a modal dialog's too; main ends the program with the code.
void MainWindow::showEnded(int exitCode) {
    abandonDecode();
    if (movie_) movie_->stop();
    letScreenSleep();
    PostQuitMessage(exitCode);
}

void MainWindow::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    if (reading_) reading_->paintNotice(dc, backColour_, labelFont_);
    if (fade_.holdsLeaving()) {
        fade_.paint(dc, screenPixels(), background_, picture_);
    } else {
        FillRect(dc, &paint.rcPaint, background_);
        picture_.paint(dc);
    }
    EndPaint(window_, &paint);
}

void MainWindow::pointerReport(MoveSource source, int x, int y) {
    engine_.pointerMoved(source, static_cast<float>(x) * pointerTwipsPerPixelX_,
                         static_cast<float>(y) * pointerTwipsPerPixelY_);
}

// Over the picture the picture reports, elsewhere the window. The first message of all is the
// window's: the system sends one where the pointer rests when the window appears, which only
// records where the pointer starts, wherever it lies.
void MainWindow::mouseMoved(int x, int y) {
    const POINT at{x, y};
    const bool overPicture = std::exchange(firstMoveSeen_, true) && picture_.shown() && PtInRect(&picture_.place(), at);
    pointerReport(overPicture ? MoveSource::kPicture : MoveSource::kWindow, x, y);
}

void MainWindow::keyTyped(wchar_t unit) {
    if (unit == L'\t') return engine_.tabPressed(GetKeyState(VK_SHIFT) < 0);
    if (IS_HIGH_SURROGATE(unit)) {
        highSurrogate_ = unit;
        return;
    }
    std::wstring text;
    if (IS_LOW_SURROGATE(unit) && highSurrogate_) text += highSurrogate_;
    highSurrogate_ = 0;
    text += unit;
    engine_.characterTyped(toUtf8(text));
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (reading_ && reading_->handle(message, wParam)) return 0;
    switch (message) {
        case WM_PAINT: paint(); return 0;
        case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
        case WM_MOUSEMOVE: mouseMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
        case WM_LBUTTONDBLCLK: engine_.doubleClicked(); return 0;
        case WM_LBUTTONUP: engine_.buttonReleased(true); return 0;
        case WM_CHAR: keyTyped(static_cast<wchar_t>(wParam)); return 0;
        case WM_TIMER:
            if (wParam == kSlideTimerId) engine_.slideTimerFired();
            if (wParam == kBarTimerId) engine_.barCountdownEnded();
            if (wParam == kFadeTimerId) fadeTick();
            return 0;
        case kGraphEventMessage:
            if (movie_) movie_->handleGraphEvents();
            return 0;
        case kMovieSizeMessage:
            if (movie_) engine_.movieNaturalSize(movie_->naturalSize());
            return 0;
        case kPictureDecodedMessage: pictureDecoded(wParam); return 0;
        case WM_CLOSE: engine_.Exit(); return 0;
        case WM_DPICHANGED: dotsPerInchChanged(dotsPerInchOfMessage(wParam)); return 0;
        case WM_DISPLAYCHANGE: displayChanged(); return 0;
        case WM_ACTIVATE:
            // On top of the task bar while the show is the active window, behind any program
            // the user switches to.
            SetWindowPos(window_, LOWORD(wParam) == WA_INACTIVE ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return DefWindowProcW(window_, message, wParam, lParam);
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

}  // namespace ombrix
