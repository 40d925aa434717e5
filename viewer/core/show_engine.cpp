/*
 * Runs the show as a state machine over onShow_, lngCurrent_ and exitCode_. Each event enters
 * through handle, which drops it once the show has ended and turns any AppError into fail. Load or
 * startShow gets the list, read off-thread by the stage and answered by folderListed, or scanned
 * here. beginShow builds the play order, and ShowSlide then puts one entry on screen. Background
 * decodes and movies finish through later events, which check onShow_ so that an answer for an
 * entry already cleared is ignored; each entry that reaches the screen prepares the next one
 * ahead.
 */
#include "show_engine.h"

#include <utility>

#include "command_line.h"
#include "media_kind.h"
#include "navigation.h"
#include "opt_in_settings.h"
#include "picture_scan.h"
#include "user_texts.h"

namespace ombrix {

namespace {

constexpr std::string_view kEsc = "\x1b";

// Positions run from 1 to count, so an empty list returns false.
bool listHoldsMovies(const PictureList& files) {
    for (std::size_t i = 1; i <= files.count(); ++i)
        if (isMovie(files.name(i))) return true;
    return false;
}

}  // namespace

ShowEngine::ShowEngine(ShowStage& stage, SettingsStore& settings, const FolderLister& folders, TimerPort& slideTimer,
                       TimerPort& barTimer,
                       float twipsPerPixelX, float twipsPerPixelY, const FolderSeparators& separators)
    : stage_(stage),
      settings_(settings),
      folders_(folders),
      tmrPicDelay_(slideTimer),
      clock_(tmrPicDelay_),
      pointer_(twipsPerPixelX, twipsPerPixelY),
      tmrShowTime_(barTimer),
      separators_(separators) {}

template <typename Step>
void ShowEngine::handle(Step&& step) {
    // exitCode_ is an optional, so an ended show with exit code 0 also takes no further step.
    if (exitCode_) return;
    try {
        step();
    } catch (const AppError& error) {
        fail(error);
    }
}

template <typename Step>
void ShowEngine::handleListed(Step&& step) {
    // While the folder is still being read there is no list, so only events routed through plain
    // handle, such as Exit, act.
    if (onShow_ != OnShow::kReading) handle(std::forward<Step>(step));
}

void ShowEngine::Load(const std::string& commandLine) {
    handle([this, &commandLine] {
        // An empty command line opens the chooser; cancelling it ends the show with 0, and a
        // chosen folder gets a trailing separator.
        if (!commandLine.empty()) return startShow(folderFromCommandLine(commandLine, isExistingFolder, separators_));
        const std::string chosen = stage_.chooseFolder();
        if (chosen.empty()) return end(0);
        startShow(withTrailingSeparator(chosen, separators_));
    });
}

void ShowEngine::startShow(const std::string& folder) {
    handle([this, &folder] {
        // Colour, delay and pause caption are set before the folder is read, so the screen is
        // covered even while a stage reads off-thread.
        stage_.setBackColor(read(kBackColor));
        stage_.coverScreen();
        clock_.begin(read(kDelay));
        showPauseButton();

        folder_ = folder;
        scanOptions_ = scanOptionsFrom(settings_, stage_.shownFormats());
        onShow_ = OnShow::kReading;
        // kReading is set before readFolder because folderListed arrives only after this call
        // returns and is accepted only in that state. A false return means the scan runs here,
        // synchronously.
        if (!stage_.readFolder(folder_, scanOptions_)) beginShow(scanPictures(folders_, folder_, scanOptions_));
    });
}

void ShowEngine::folderListed(PictureList files) {
    handle([this, &files] {
        // A second or late list is dropped once the show has left kReading.
        if (onShow_ == OnShow::kReading) beginShow(std::move(files));
    });
}

void ShowEngine::folderUnreadable(const AppError& error) {
    // This is not wrapped in handle; fail itself ignores a show that has already ended.
    if (onShow_ == OnShow::kReading) fail(error);
}

void ShowEngine::beginShow(PictureList files) {
    // Leaving kReading lets handleListed events act from here on.
    onShow_ = OnShow::kNothing;
    files_ = std::move(files);
    if (files_.empty()) {
        // With AllFormats on, nothing is counted. For example, an empty folder that holds three
        // files of other formats gets a stderr note before the no-pictures report.
        if (const std::size_t others =
                scanOptions_.allFormats ? 0 : countOtherFormats(folders_, folder_, scanOptions_))
            stage_.note(otherFormatsReport(others, scanOptions_.shown));
        if (const auto holder = folderHoldingFile(folders_, folder_, separators_.accepted))
            stage_.note(fileNotFolderNote(folder_.substr(0, folder_.size() - 1), *holder));
        stage_.reportNoPictures(folder_);
        return end(kExitNoPictures);
    }
    order_ = PlayOrder(files_.count(), read(kShuffle) != 0, freshSeed());
    if (listHoldsMovies(files_)) stage_.readyMovies();
    showBar(false);
    // This is position 1 of the play order; with Shuffle it may be any list index.
    lngCurrent_ = 1;
    ShowSlide();
}

void ShowEngine::ShowSlide() {
    // A loop rather than recursion, so a run of damaged entries costs no stack. A rethrow from
    // skipDamaged leaves through the caller's handle to fail; nullopt ends the show with 0.
    for (;;) {
        std::optional<std::int32_t> instead;
        try {
            return showEntry();
        } catch (const AppError& error) {
            instead = skipDamaged(error);
        }
        if (!instead) return end(0);
        lngCurrent_ = *instead;
    }
}

std::optional<std::int32_t> ShowEngine::skipDamaged(const AppError& error) {
    const int number = error.number();
    const bool aboutTheEntry = number == ErrorNumber::kInvalidPicture || number == ErrorNumber::kMovieFailed ||
                               number == ErrorNumber::kFileNotFound || number == ErrorNumber::kPermissionDenied;
    // An error not about the entry, or SkipDamaged at 0, propagates and ends the show through
    // fail.
    if (!aboutTheEntry || read(kSkipDamaged) == 0) throw error;
    // The last of a list that is damaged throughout ends the show with its report, as without skipping.
    if (++damagedInARow_ >= files_.count()) throw error;
    stage_.note("Ombrix: skipped " + error.report() + "\n");
    onShow_ = OnShow::kNothing;
    // The step keeps the direction of the last step, so Prev onto a damaged entry keeps going
    // back.
    return stepFrom(lngCurrent_, direction_);
}

void ShowEngine::showEntry() {
    // The slide timer stays off while the entry loads; pictureOnScreen arms it again.
    tmrPicDelay_.setEnabled(false);
    onShow_ = OnShow::kNothing;
    stage_.clearEntry();
    blnBusy_ = true;

    // index is the list entry and place the play-order position shown to the user. For example,
    // when shuffled, position 2 of 9 may show list entry 5.
    const auto index = entryAt(lngCurrent_);
    const auto place = static_cast<std::size_t>(lngCurrent_);
    bar_.setNameLabel(read(kShowFileName) != 0 ? nameLabelText(files_.name(index), place, files_.count())
                                                : NameLabelText());
    stage_.showPosition(files_.name(index), place, files_.count());
    const std::string path = files_.openPath(index);
    if (!isMovie(path)) return showPicture(path);
    // Busy until the component reports the movie's natural size (movieNaturalSize).
    onShow_ = OnShow::kMovie;
    stage_.loadMovie(path);
}

void ShowEngine::showPicture(const std::string& path) {
    onShow_ = OnShow::kPictureLoading;
    // The prepared look-ahead is tried first. A false from loadPicture means the decode continues
    // and ends in pictureLoaded or pictureFailed.
    if (stage_.showPreparedPicture(path) || stage_.loadPicture(path)) return pictureOnScreen();
    // The window answers the pointer, the keys and the bar while the decode goes on.
    blnBusy_ = false;
}

void ShowEngine::pictureOnScreen() {
    onShow_ = OnShow::kPicture;
    blnBusy_ = false;
    damagedInARow_ = 0;
    // Armed only now, so that the delay counts from the moment the picture is on screen.
    if (!optionsOpen_) tmrPicDelay_.setEnabled(true);
    prepareNext();
}

void ShowEngine::pictureLoaded() {
    handle([this] {
        // Only the awaited load counts; after clearEntry or a step, onShow_ has moved on.
        if (onShow_ == OnShow::kPictureLoading) pictureOnScreen();
    });
}

void ShowEngine::pictureFailed(const AppError& error) {
    handle([this, &error] {
        // skipDamaged either rethrows, which handle turns into fail, or names the position to try;
        // nullopt ends the show with 0.
        if (onShow_ == OnShow::kPictureLoading) step(skipDamaged(error), direction_);
    });
}

void ShowEngine::prepareNext() {
    const auto current = static_cast<std::size_t>(lngCurrent_);
    // This wraps to 1 whatever Loop says: with count 5, position 5 prepares position 1. With a
    // single entry, next equals current and nothing is prepared.
    const std::size_t next = current < files_.count() ? current + 1 : 1;
    const std::string path = files_.openPath(order_.entryAt(next));
    if (next == current || isMovie(path)) return;
    try {
        stage_.preparePicture(path, read(kShrinkLarge), read(kSmallAction));
    } catch (const AppError&) {
        // A bad setting is reported when the picture's turn comes, not while guessing ahead.
    }
}

void ShowEngine::movieNaturalSize(PixelSize natural) {
    handle([this, natural] {
        // A size report for a movie already cleared, or a repeat after playback started (blnBusy_
        // false), is ignored.
        if (onShow_ != OnShow::kMovie || !blnBusy_) return;
        stage_.playMovie(natural);
        blnBusy_ = false;
        damagedInARow_ = 0;
        prepareNext();
    });
}

void ShowEngine::movieEnded() {
    // Next itself goes through handleListed, so an ended show still ignores this.
    if (onShow_ == OnShow::kMovie) Next();
}

void ShowEngine::movieFailed(const std::string& reason) {
    handle([this, &reason] {
        if (onShow_ != OnShow::kMovie) return;
        // The reason becomes an AppError for the current entry, so it follows the same skip rules
        // as a bad picture.
        const AppError error = movieError(files_.openPath(entryAt(lngCurrent_)), reason);
        step(skipDamaged(error), direction_);
    });
}

std::optional<std::int32_t> ShowEngine::stepFrom(std::int32_t current, Direction direction) const {
    const auto count = static_cast<std::int32_t>(files_.count());
    // Loop is passed as a reader, so the setting is read when stepNext or stepPrev calls it, not
    // here.
    const LoopReader readLoop = [this] { return read(kLoop); };
    return direction == Direction::kForward ? stepNext(current, count, readLoop) : stepPrev(current, count, readLoop);
}

void ShowEngine::step(std::optional<std::int32_t> to, Direction direction) {
    if (!to) return end(0);
    // The direction is recorded so that skipping damaged entries continues the same way.
    direction_ = direction;
    lngCurrent_ = *to;
    ShowSlide();
}

void ShowEngine::Next() {
    handleListed([this] { step(stepFrom(lngCurrent_, Direction::kForward), Direction::kForward); });
}

void ShowEngine::Prev() {
    handleListed([this] { step(stepFrom(lngCurrent_, Direction::kBack), Direction::kBack); });
}

void ShowEngine::TogglePause() {
    handleListed([this] {
        // Resuming arms the timer only with a picture fully on screen; otherwise pictureOnScreen
        // arms it later.
        clock_.togglePause(onShow_ == OnShow::kPicture);
        showPauseButton();
    });
}

void ShowEngine::OptionsAction() {
    handleListed([this] {
        // Both timers stop during the modal dialog, and optionsOpen_ keeps pictureOnScreen from
        // rearming the slide timer meanwhile.
        tmrShowTime_.stop();
        tmrPicDelay_.setEnabled(false);
        optionsOpen_ = true;
        stage_.runOptionsDialog();
        optionsOpen_ = false;
        // A step taken while the dialog was open may have ended the show.
        if (exitCode_) return;

        // The changed settings apply and the entry is shown again from scratch, so new fitting
        // takes effect.
        clock_.applyDelay(read(kDelay));
        showPauseButton();
        stage_.setBackColor(read(kBackColor));
        ShowSlide();
        // Skipping damaged entries may have run past the end of the list.
        if (exitCode_) return;
        tmrShowTime_.start(barHideDelay_);
    });
}

void ShowEngine::screenChanged() {
    handleListed([this] {
        if (optionsOpen_) return;  // the dialog's end shows the entry again
        ShowSlide();
    });
}

void ShowEngine::Exit() {
    handle([this] { end(0); });
}

void ShowEngine::characterTyped(const std::string& text) {
    if (text.empty()) return;  // arrows, function keys and lone modifiers carry no character
    if (text == kEsc) return Exit();
    Next();
}

void ShowEngine::pointerMoved(MoveSource source, float x, float y) {
    handleListed([this, source, x, y] {
        // The busy flag goes to the pointer rule, so reports during a load are treated
        // differently.
        switch (pointer_.report(source, x, y, blnBusy_)) {
            case MoveEffect::kNone: break;
            case MoveEffect::kReveal:
                showBar(true);
                tmrShowTime_.start(barHideDelay_);
                break;
            case MoveEffect::kRestartCountdown: tmrShowTime_.start(barHideDelay_); break;
        }
    });
}

void ShowEngine::barCountdownEnded() {
    handle([this] {
        showBar(false);
        tmrShowTime_.stop();
    });
}

void ShowEngine::buttonReleased(bool inside) {
    // clicks_ decides whether this release completes a click or ends a double-click.
    if (clicks_.released(inside)) clicked();
}

void ShowEngine::tabPressed(bool backwards) {
    if (const std::optional<BarAction> action = tabTarget(bar_, backwards)) return runBarAction(*action);
    // With no bar button to act on, Tab counts as a typed character and steps forward.
    characterTyped("\t");
}

void ShowEngine::runBarAction(BarAction action) {
    switch (action) {
        case BarAction::kPrev: return Prev();
        case BarAction::kPause: return TogglePause();
        case BarAction::kNext: return Next();
        case BarAction::kOptions: return OptionsAction();
        case BarAction::kExit: return Exit();
    }
}

void ShowEngine::showBar(bool shown) {
    // The bar model and the stage are updated together so that tests and the window agree.
    bar_.setShown(shown);
    stage_.setBarShown(shown);
}

void ShowEngine::showPauseButton() {
    bar_.setPause(clock_.caption(), clock_.pauseButtonEnabled());
    stage_.showPauseButton(clock_.caption(), clock_.pauseButtonEnabled());
}

void ShowEngine::end(int exitCode) {
    // exitCode_ is set first so that events arriving during showEnded are dropped by handle.
    exitCode_ = exitCode;
    tmrPicDelay_.setEnabled(false);
    tmrShowTime_.stop();
    stage_.showEnded(exitCode);
}

void ShowEngine::fail(const AppError& error) {
    if (exitCode_) return;
    // Ended before the report is shown: events delivered while it is open take no step.
    exitCode_ = kExitOnError;
    tmrPicDelay_.setEnabled(false);
    tmrShowTime_.stop();
    stage_.reportError(error);
    stage_.showEnded(kExitOnError);
}

}  // namespace ombrix
