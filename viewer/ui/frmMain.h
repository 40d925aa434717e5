#pragma once
// `frmMain`: the full-screen, borderless window of the show. It owns the controls and the
// members the show runs on; every decision is delegated to the widget-free core.

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "interval_timer.h"
#include "listed_file.h"
#include "picture_list.h"
#include "picture_preparer.h"
#include "pointer_rules.h"
#include "qt_timer_port.h"
#include "screen_metrics.h"
#include "settings.h"
#include "slide_clock.h"

class QLabel;

namespace ombrix {

class ButtonBar;
class MovieView;
class PictureWidget;

inline constexpr auto kBarHideDelay = std::chrono::milliseconds(1500);

class frmMain final : public QWidget {
    Q_OBJECT

public:
    // Shows the options dialog modally over the window and returns when it has closed.
    using OptionsDialogRunner = std::function<void(QWidget& owner)>;

    explicit frmMain(SettingsStore& settings);
    ~frmMain() override;

    // Start-up from the command-line text ("" asks for a folder). Ends the program on a
    // cancelled choice or an empty folder; leaves the first entry on show, window hidden.
    void Load(const std::string& commandLine);
    // Places the window over the whole screen and shows it.
    void showOverScreen();

    void Next();
    void Prev();
    void TogglePause();
    void Exit();
    void OptionsAction();
    void ShowSlide();

    void setOptionsDialogRunner(OptionsDialogRunner runner) { runOptionsDialog_ = std::move(runner); }
    // Start-up with an already settled folder (ending in "/"), for tests: steps 4 to 12.
    void startShow(const std::string& folder);

    // State the show runs on, for tests and the glue.
    std::int32_t lngCurrent = 0;
    bool blnBusy = false;
    const PictureList& sFiles() const { return files_; }
    const SlideClock& clock() const { return clock_; }
    const IntervalTimer& tmrPicDelay() const { return slideTimer_; }
    const QtTimerPort& slideTimerPort() const { return slideTimerPort_; }
    const QTimer& tmrShowTime() const { return barTimer_; }
    bool movieOnShow() const { return movieOnShow_; }
    ButtonBar& pctButtons() const { return *bar_; }
    PictureWidget& imgPicture() const { return *picture_; }
    QLabel& lblPosition() const { return *position_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectControls();
    void applyBackColor(std::int32_t colour);
    void showPicture(const std::string& path);
    void createMovieView();
    void showMovie(const std::string& path);
    void placeMovie(QSize natural);
    QRect placeEntry(QSize naturalPixels) const;
    void prepareNext();
    void handleCharacter(const QString& text);
    void pointerReport(MoveSource source, QPointF pixels, QPoint offsetPixels);
    void reveal();
    void hideBar();
    void updatePosition();
    std::int32_t read(const SettingKey& key) const;

    SettingsStore& settings_;
    ScreenMetrics screen_;
    PictureList files_;
    QtTimerPort slideTimerPort_;
    IntervalTimer slideTimer_;
    SlideClock clock_;
    QTimer barTimer_;
    PointerTracker pointer_;
    bool movieOnShow_ = false;
    bool releaseEndsDoubleClick_ = false;
    OptionsDialogRunner runOptionsDialog_;
    PicturePreparer preparer_;

    ButtonBar* bar_ = nullptr;
    PictureWidget* picture_ = nullptr;
    QLabel* position_ = nullptr;  // "name — 12/80" beside the bar, shown with it
    std::optional<ListedFile> movieFile_;  // the movie on show, held open while the component reads it
    MovieView* movie_ = nullptr;  // made only for a folder that holds movies; a child widget
    QString movieUnavailable_;    // why the component could not be made
};

}  // namespace ombrix
