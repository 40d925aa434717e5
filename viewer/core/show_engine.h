#pragma once
// The show's order of steps: start-up, `ShowSlide`, Next and Prev, the pause toggle, the
// Options action, movie events, the bar's reveal and the end of the show, acting through
// a ShowStage. It holds the show's whole state; the window only translates events.
//
// Every event after the end is ignored. An AppError raised by a step is reported through
// the stage once and ends the show with kExitOnError.

#include <cstdint>
#include <optional>
#include <string>

#include "bar_model.h"
#include "command_line.h"
#include "folder_listing.h"
#include "input_rules.h"
#include "interval_timer.h"
#include "picture_list.h"
#include "play_order.h"
#include "pointer_rules.h"
#include "settings.h"
#include "show_stage.h"
#include "slide_clock.h"

namespace ombrix {

inline constexpr int kExitNoPictures = 1;

// What the window holds: nothing, nothing yet while the folder is still being read, a
// picture still decoding, a picture on screen, a movie.
enum class OnShow { kNothing, kReading, kPictureLoading, kPicture, kMovie };

class ShowEngine {
public:
    // The show scans through `folders`. `slideTimer` backs `tmrPicDelay`: when it fires the
    // owner calls slideTimerFired. The factors convert pointer positions, which arrive in
    // twips, to the jitter rule's pixels.
    // `barTimer` counts the bar's hide delay down: when it fires the owner calls
    // barCountdownEnded. A folder from the command line or the chooser gets `separators.appended`.
    ShowEngine(ShowStage& stage, SettingsStore& settings, const FolderLister& folders, TimerPort& slideTimer,
               TimerPort& barTimer,
               float twipsPerPixelX, float twipsPerPixelY, const FolderSeparators& separators);

    // Start-up from the command-line text ("" asks the stage for a folder); leaves the first
    // entry on show, or the show ended (cancelled choice: 0; empty folder: kExitNoPictures).
    void Load(const std::string& commandLine);
    // Start-up with a settled folder ending in a separator, after the folder has been chosen.
    // While a stage reads the folder off its thread, only Esc and Exit act.
    void startShow(const std::string& folder);
    // The stage's read of the folder has ended with `files`, or could not be finished.
    void folderListed(PictureList files);
    void folderUnreadable(const AppError& error);

    // The bar's actions; every forward step (timer, click, character key, movie end) is Next.
    void Next();
    void Prev();
    void TogglePause();
    void OptionsAction();
    void Exit();
    // The show's screen went and another took its place: the entry on show is shown again,
    // fitted to it.
    void screenChanged();

    // Events from the window and the movie component.
    void slideTimerFired() { Next(); }
    void clicked() { Next(); }
    // A left-button release, `inside` the window or the picture: a click unless it ends a double-click.
    void buttonReleased(bool inside);
    // The second press of a double-click: nothing, and the release after it is no click.
    void doubleClicked() { clicks_.doubleClicked(); }
    // Tab, Shift+Tab when `backwards`: a bar button's action while the bar is up, else a character key.
    void tabPressed(bool backwards);
    // What pressing the bar's button `action` does.
    void runBarAction(BarAction action);
    // A key's text: "" (no character) does nothing, Esc ends the show, anything else is Next.
    void characterTyped(const std::string& text);
    // The picture whose load went on in the background is on screen, or could not be loaded.
    void pictureLoaded();
    void pictureFailed(const AppError& error);
    void movieNaturalSize(PixelSize natural);
    void movieEnded();
    void movieFailed(const std::string& reason);
    // A pointer report at (x, y) twips in the coordinates `source` stores.
    void pointerMoved(MoveSource source, float x, float y);
    void barCountdownEnded();
    // The bar's hide delay, kBarHideDelay unless a test shortens it.
    void setBarHideDelay(std::chrono::milliseconds delay) { barHideDelay_ = delay; }

    // The position in the play order (the list's own order unless Shuffle is set), 1-based.
    std::int32_t lngCurrent() const { return lngCurrent_; }
    // True while a step is under way or a movie opens; pointer reports over the entry are
    // ignored then. A picture decoding off the window's thread leaves it false.
    bool blnBusy() const { return blnBusy_; }
    OnShow onShow() const { return onShow_; }
    const BarModel& bar() const { return bar_; }
    const IntervalTimer& tmrPicDelay() const { return tmrPicDelay_; }
    const SlideClock& slideClock() const { return clock_; }
    // The exit code once the show has ended.
    std::optional<int> exitCode() const { return exitCode_; }

private:
    enum class Direction { kForward, kBack };

    template <typename Step>
    void handle(Step&& step);
    // As handle, but nothing while the folder is still being read: there is no entry to act on.
    template <typename Step>
    void handleListed(Step&& step);
    // The list is known: the first entry goes on show, or an empty folder ends the show.
    void beginShow(PictureList files);
    void step(std::optional<std::int32_t> to, Direction direction);
    std::optional<std::int32_t> stepFrom(std::int32_t current, Direction direction) const;
    // Shows entry lngCurrent from scratch, picture or movie; with SkipDamaged, a damaged entry
    // is passed over in the direction of the last step.
    void ShowSlide();
    void showEntry();
    // Reports `error` on stderr and says which entry to try instead; rethrows it when the
    // error is not about the entry, skipping is off or every entry has failed in a row.
    std::optional<std::int32_t> skipDamaged(const AppError& error);
    void showPicture(const std::string& path);
    // The list index shown at step `position` of the play order.
    std::size_t entryAt(std::int32_t position) const { return order_.entryAt(static_cast<std::size_t>(position)); }
    // The picture is on screen: the delay starts counting and the next entry is prepared.
    void pictureOnScreen();
    void prepareNext();
    void showPauseButton();
    void showBar(bool shown);
    void end(int exitCode);
    void fail(const AppError& error);
    std::int32_t read(const SettingKey& key) const { return readSetting(settings_, key); }

    ShowStage& stage_;
    SettingsStore& settings_;
    const FolderLister& folders_;
    IntervalTimer tmrPicDelay_;
    SlideClock clock_;
    PointerTracker pointer_;
    TimerPort& tmrShowTime_;
    std::chrono::milliseconds barHideDelay_ = kBarHideDelay;
    BarModel bar_;
    ClickRule clicks_;
    FolderSeparators separators_;
    std::string folder_;  // the folder of the show, ending in a separator
    ScanOptions scanOptions_;
    PictureList files_;
    PlayOrder order_;
    Direction direction_ = Direction::kForward;
    std::size_t damagedInARow_ = 0;
    std::int32_t lngCurrent_ = 0;
    bool blnBusy_ = false;
    bool optionsOpen_ = false;  // the slide timer stays off while the dialog is open
    OnShow onShow_ = OnShow::kNothing;
    std::optional<int> exitCode_;
};

}  // namespace ombrix
