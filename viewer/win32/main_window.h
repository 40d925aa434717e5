#pragma once
// `frmMain`: the top-most, borderless window covering the screen and the show engine's
// stage. It draws the picture with GDI, hosts the bar and the movie, and turns window
// messages into engine events; the order of the show's steps is the engine's.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "area_scale.h"
#include "button_bar.h"
#include "folder_reading.h"
#include "monitor_dpi.h"
#include "movie_player.h"
#include "name_label.h"
#include "picture_job.h"
#include "picture_fade.h"
#include "picture_preparer.h"
#include "settings.h"
#include "shown_picture.h"
#include "show_engine.h"
#include "timer_port.h"

namespace ombrix {

class MainWindow final : private ShowStage {
public:
    // The show reads its settings from `settings` and its folders through `folders`.
    MainWindow(SettingsStore& settings, std::shared_ptr<const FolderLister> folders);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Start-up from the command-line text (UTF-8, "" asks for a folder), the window still hidden.
    void Load(const std::string& commandLine) { engine_.Load(commandLine); }
    // Shows the window over the whole screen with the keyboard focus, once the folder's list
    // is there or its read is slow enough for the notice: an empty folder ends without it.
    void showOverScreen();
    std::optional<int> exitCode() const { return engine_.exitCode(); }
    HWND window() const { return window_; }

private:
    // ShowStage
    std::string chooseFolder() override;
    void coverScreen() override;
    ExtraFormats shownFormats() const override { return shownFormats_; }
    void reportNoPictures(const std::string& folder) override;
    bool readFolder(const std::string& folder, const ScanOptions& options) override {
        return reading_->start(folder, options);
    }
    void readyMovies() override;
    void clearEntry() override;
    void showPosition(std::string_view name, std::size_t index, std::size_t count) override;
    bool showPreparedPicture(const std::string& path) override;
    bool loadPicture(const std::string& path) override;
    void preparePicture(const std::string& path, std::int32_t shrinkLarge, std::int32_t smallAction) override;
    void loadMovie(const std::string& path) override;
    void playMovie(PixelSize natural) override;
    void setBackColor(std::int32_t colour) override;
    void setBarShown(bool shown) override;
    void showPauseButton(std::string_view caption, bool enabled) override;
    void runOptionsDialog() override;
    void reportError(const AppError& error) override;
    void showEnded(int exitCode) override;

    void putOverScreen();
    void folderRead(FolderRead read);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void mouseMoved(int x, int y);
    void keyTyped(wchar_t unit);
    void pointerReport(MoveSource source, int x, int y);
    // Where an entry of `natural` pixels goes on the screen by the fitting settings.
    RECT placeEntry(PixelSize natural) const;
    // The placement's values as the screen and the settings give them now.
    FitValues fitNow() const;
    // Ends the decode under way, the load's or the look-ahead's: abandoned, its message ignored.
    void abandonDecode();
    void decodeAfresh(const std::string& path);
    // A decode has ended (`number`): if it is the current load's, its picture goes on screen,
    // or its failure to the engine, or it is decoded again by the rule of decode_use.h.
    void pictureDecoded(WPARAM number);
    // Puts the picture on screen; false when it fades in, the fade's end then telling the engine.
    bool showDecoded(DecodedPicture decoded);
    // With a fade, the picture on show stays until the next one fades in over it.
    void keepLeavingPicture();
    void fadeTick();
    void displayChanged();
    SIZE screenPixels() const;
    // The monitor's scale changed to `dpi`: the bar and the label beside it are made again at
    // the new size; pictures stay at device pixels, so what is on screen stays put.
    void dotsPerInchChanged(DotsPerInch dpi);
    void makeBar();
    // The label beside the bar, sized to its text in a font for the monitor's scale.
    void placePosition();

    SettingsStore& settings_;
    HWND window_ = nullptr;
    HMONITOR showMonitor_ = nullptr;  // the Monitor key's choice, the primary one once it goes
    // The pointer rule's factors, fixed at start: one pixel of jitter stays one pixel.
    float pointerTwipsPerPixelX_;
    float pointerTwipsPerPixelY_;
    // The window's monitor's factors, for the bar's size; they follow WM_DPICHANGED.
    float twipsPerPixelX_;
    float twipsPerPixelY_;
    // At the monitor's scale: the name label's text and the buttons' captions.
    HFONT labelFont_ = nullptr;
    HFONT captionFont_ = nullptr;
    ExtraFormats shownFormats_;
    WindowTimerPort slideTimer_;
    WindowTimerPort barTimerPort_;
    ShowEngine engine_;
    std::unique_ptr<FolderReading> reading_;
    bool showWanted_ = false;  // main has asked for the window; it comes with the list or the notice
    std::unique_ptr<ButtonBar> bar_;
    std::unique_ptr<NameLabel> position_;  // "name — 12/80" beside the bar with ShowFileName, shown with it
    std::string pauseCaption_;  // the pause button's state, for a bar made again
    bool pauseEnabled_ = true;
    std::unique_ptr<MoviePlayer> movie_;
    HBRUSH background_ = nullptr;
    COLORREF backColour_ = 0;
    ShownPicture picture_;
    PictureFade fade_;
    std::string fadingTo_;  // the entry shown once its fade ends
    PicturePreparer preparer_;  // the load's decode, or the look-ahead's
    std::optional<std::string> loading_;  // the picture whose decode the engine waits for
    bool loadFresh_ = false;  // its decode began with its turn, not ahead of it
    bool firstMoveSeen_ = false;
    wchar_t highSurrogate_ = 0;
};

}  // namespace ombrix
