#pragma once
// `frmMain`: the full-screen, borderless window of the show and the show engine's stage. It
// owns the controls, turns Qt events into engine events and carries out what the engine
// asks; the order of the show's steps is the engine's.

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "early_picture.h"
#include "folder_reading.h"
#include "frame_animation.h"
#include "listed_file.h"
#include "picture_fade.h"
#include "picture_preparer.h"
#include "pointer_rules.h"
#include "qt_timer_port.h"
#include "screen_metrics.h"
#include "settings.h"
#include "show_engine.h"
#include "shown_formats.h"

namespace ombrix {

class ButtonBar;
class NameLabel;
class MovieView;
class PictureWidget;

class frmMain final : public QWidget, private ShowStage {
    Q_OBJECT

public:
    // Shows the options dialog modally over the window and returns when it has closed.
    using OptionsDialogRunner = std::function<void(QWidget& owner)>;

    // The show reads its settings from `settings` and its folders through `folders`.
    frmMain(SettingsStore& settings, std::shared_ptr<const FolderLister> folders);
    ~frmMain() override;

    // Start-up from the command-line text ("" asks for a folder); leaves the first entry on
    // show with the window hidden, or the show ended (see exitCode).
    void Load(const std::string& commandLine);
    // Start-up with a folder already settled (ending in "/"), as Load goes on once it has one.
    void startShow(const std::string& folder);
    // Places the window over the whole screen and shows it; while the folder is still being
    // read, only once the read has ended with a list or has gone on for kReadingNoticeDelay.
    void showOverScreen();
    // The code the program ends with, once the show has ended; the event loop is told too.
    std::optional<int> exitCode() const { return engine_.exitCode(); }

    // The bar's actions, as its buttons run them.
    void Next() { engine_.Next(); }
    void Prev() { engine_.Prev(); }
    void TogglePause() { engine_.TogglePause(); }
    void Exit() { engine_.Exit(); }
    void OptionsAction() { engine_.OptionsAction(); }

    // Offers the read of the folder and the decode of the first picture begun before the window
    // existed; the show waits for them and uses them only if they were made for exactly what
    // the window shows.
    void adoptEarlyPicture(EarlyStart early);

    void setOptionsDialogRunner(OptionsDialogRunner runner) { runOptionsDialog_ = std::move(runner); }
    void setBarHideDelay(std::chrono::milliseconds delay) { engine_.setBarHideDelay(delay); }

    // The show's state and the controls, for tests.
    const ShowEngine& engine() const { return engine_; }
    const QtTimerPort& slideTimerPort() const { return slideTimerPort_; }
    const QtTimerPort& barTimerPort() const { return barTimerPort_; }
    const FolderReading& folderReading() const { return reading_; }
    ButtonBar& pctButtons() { return buttonBar(); }
    PictureWidget& imgPicture() const { return *picture_; }
    // The name label, null until the bar has first shown it (only with ShowFileName).
    const NameLabel* lblPosition() const { return position_; }

private slots:
    // A decode has ended: the one the load in progress waits for, or one since replaced.
    void pictureDecoded();
    // What the first picture need not wait for, made once it is painted.
    void finishStart();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Asks once for finishStart, after the paint under way.
    void finishStartSoon();
    // ShowStage
    std::string chooseFolder() override;
    void coverScreen() override;
    ExtraFormats shownFormats() const override { return kQtShownFormats; }
    bool readFolder(const std::string& folder, const ScanOptions& options) override;
    void reportNoPictures(const std::string& folder) override;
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
    void runOptionsDialog() override { runOptionsDialog_(*this); }
    void reportError(const AppError& error) override;
    void showEnded(int exitCode) override;

    void connectControls();
    void screenRemoved(QScreen* gone);
    void putOverScreen();
    void folderRead(FolderRead read);
    void connectMovie();
    // Puts the picture on screen; false when it fades in, the fade then telling the engine.
    bool putPicture(ShownPicture shown);
    void keepLeavingPicture();
    // Starts a decode of `path` with the settings as they are now, for the load in progress.
    void decodeAfresh(const std::string& path);
    // Waits, without blocking, for the decode at work to end.
    void awaitDecode();
    // Plays the frames of an animated `path` once its first is on show, when AllFormats asks for it.
    void animate(const std::string& path, const ShownPicture& shown);
    QRect placeEntry(QSize naturalPixels) const;
    // The colours pictures are decoded in, as the settings ask now.
    Colours colours() const;
    NameLabel& positionLabel();
    ButtonBar& buttonBar();
    void useProgramIcon();
    // Makes `control` able to lie above the movie.
    void keepAboveMovie(QWidget& control) const;
    void pointerReport(MoveSource source, QPointF pixels, QPoint offsetPixels);
    void keyPressed(const QKeyEvent& key);

    SettingsStore& settings_;
    ScreenMetrics screen_;
    QtTimerPort slideTimerPort_;
    QtTimerPort barTimerPort_;
    ShowEngine engine_;
    OptionsDialogRunner runOptionsDialog_;
    FolderReading reading_;
    bool showWanted_ = false;  // showOverScreen was called while the folder was being read
    PicturePreparer preparer_;
    std::optional<std::string> loading_;  // the picture whose decode the show waits for
    bool loadFresh_ = false;  // that decode is the load's own, not the look-ahead's or the early one's
    FrameAnimation animation_;

    ButtonBar* bar_ = nullptr;  // made after the first entry's paint, or when first needed
    bool started_ = false;      // finishStart has been asked for
    bool iconSet_ = false;
    PictureWidget* picture_ = nullptr;
    PictureFade* fade_ = nullptr;  // made when a fade is first asked for
    std::string fadingTo_;         // the entry shown once its fade ends
    NameLabel* position_ = nullptr;  // "name — 12/80" beside the bar with ShowFileName; made when first shown
    NameLabelText positionText_;
    std::optional<ListedFile> movieFile_;  // the movie on show, held open while the component reads it
    MovieView* movie_ = nullptr;  // made only for a folder that holds movies; a child widget
    QString movieUnavailable_;    // why the component could not be made
};

}  // namespace ombrix
