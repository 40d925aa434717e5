#include "frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <cstdio>
#include <utility>

#include "app_icon.h"
#include "button_bar.h"
#include "choosers.h"
#include "command_line.h"
#include "fatal_error.h"
#include "fit.h"
#include "frmOptions.h"
#include "listed_file.h"
#include "media_kind.h"
#include "movie_view.h"
#include "navigation.h"
#include "picture_loader.h"
#include "picture_widget.h"
#include "pointer_visibility.h"

namespace ombrix {

namespace {

constexpr int kExitNoPictures = 1;

bool listHoldsMovies(const PictureList& files) {
    for (std::size_t i = 1; i <= files.count(); ++i)
        if (isMovie(files.name(i))) return true;
    return false;
}

bool isExistingFolder(const std::string& path) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).isDir();
}

}  // namespace

frmMain::frmMain(SettingsStore& settings)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      screen_(primaryScreenMetrics()),
      slideTimerPort_([this] { guarded([this] { Next(); }); }),
      slideTimer_(slideTimerPort_),
      clock_(slideTimer_),
      pointer_(screen_.twipsPerPixelX, screen_.twipsPerPixelY),
      runOptionsDialog_([this](QWidget& owner) { frmOptions(settings_, owner).exec(); }) {
    setWindowTitle(QStringLiteral("Ombrix 1.0"));
    setWindowIcon(ombrixIcon());
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    applyBackColor(0);

    picture_ = new PictureWidget(this);
    picture_->hide();
    bar_ = new ButtonBar(this, screen_.twipsPerPixelX, screen_.twipsPerPixelY);
    bar_->hide();
    position_ = new QLabel(this);
    position_->setAutoFillBackground(true);
    position_->setPalette(bar_->cmdPrev->palette());
    position_->setContentsMargins(6, 0, 6, 0);
    position_->setAttribute(Qt::WA_TransparentForMouseEvents);
    position_->hide();

    barTimer_.setInterval(kBarHideDelay);
    connectControls();
    qApp->installEventFilter(this);
}

frmMain::~frmMain() { qApp->removeEventFilter(this); }

void frmMain::connectControls() {
    connect(picture_, &PictureWidget::clicked, this, [this] { guarded([this] { Next(); }); });
    connect(&barTimer_, &QTimer::timeout, this, [this] { hideBar(); });

    // Each button's action runs from its click and from its gaining the focus.
    const std::array<void (frmMain::*)(), 5> actions{&frmMain::Prev, &frmMain::TogglePause, &frmMain::Next,
                                                     &frmMain::OptionsAction, &frmMain::Exit};
    const auto buttons = bar_->buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        BarButton* button = buttons[i];
        const auto action = actions[i];
        connect(button, &QPushButton::clicked, this, [this, action] { guarded([this, action] { (this->*action)(); }); });
        connect(button, &BarButton::focusTaken, this, [this, action] {
            guarded([this, action] { (this->*action)(); });
            setFocus(Qt::OtherFocusReason);
        });
        connect(button, &BarButton::pointerMoved, this,
                [this, button](QPointF at) { pointerReport(MoveSource::kButton, at, button->pos()); });
    }
    connect(bar_, &ButtonBar::pointerMoved, this,
            [this](QPointF at) { pointerReport(MoveSource::kBar, at, bar_->pos()); });
    connect(picture_, &PictureWidget::pointerMoved, this,
            [this](QPointF at) { pointerReport(MoveSource::kPicture, at, picture_->pos()); });
}

std::int32_t frmMain::read(const SettingKey& key) const { return readSetting(settings_, key); }

void frmMain::applyBackColor(std::int32_t colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, fromBgr(colour));
    setPalette(colours);
}

void frmMain::Load(const std::string& commandLine) {
    std::string folder;
    if (commandLine.empty()) {
        folder = BrowseForFolder("", this, QStringLiteral("&Select a directory:"));
        if (folder.empty()) endProgram();
        folder = withTrailingSeparator(folder);
    } else {
        folder = folderFromCommandLine(commandLine, isExistingFolder);
    }
    startShow(folder);
}

void frmMain::startShow(const std::string& folder) {
    applyBackColor(read(kBackColor));
    setGeometry(screen_.geometry);
    bar_->move(width() - bar_->width(), 0);
    bar_->hide();

    clock_.begin(read(kDelay));
    bar_->cmdPause->setEnabled(clock_.pauseButtonEnabled());

    files_ = FindPictures(folder);
    if (files_.empty()) {
        std::fputs(emptyFolderReport(folder).c_str(), stderr);
        QMessageBox::critical(nullptr, QStringLiteral("Ombrix"), QStringLiteral("No pictures found in this directory!"));
        endProgram(kExitNoPictures);
    }
    // Made before the window is first shown, so that its GL surface is there from the start.
    if (listHoldsMovies(files_)) createMovieView();

    HidePointer(*this);
    lngCurrent = 1;
    ShowSlide();
}

void frmMain::createMovieView() {
    movie_ = loadMovieView(this, movieUnavailable_);
    if (!movie_) return;
    movie_->onNaturalSize = [this](QSize natural) { guarded([this, natural] { placeMovie(natural); }); };
    movie_->onEnded = [this] { guarded([this] { Next(); }); };
    movie_->onFailed = [this](const QString& reason) {
        reportFatal(AppError(ErrorNumber::kMovieFailed,
                             "Cannot play movie: " + files_.openPath(lngCurrent) + " (" + reason.toStdString() + ")"));
    };
    movie_->onPointerMoved = [this](QPointF at) { pointerReport(MoveSource::kMovie, at, movie_->widget().pos()); };
}

void frmMain::showOverScreen() {
    // The geometry picks the screen and sizes the window where no window manager acts on
    // the full-screen state; Wayland compositors ignore it and need the state itself.
    setGeometry(screen_.geometry);
    showFullScreen();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

void frmMain::ShowSlide() {
    slideTimer_.setEnabled(false);
    movieOnShow_ = false;
    if (movie_) movie_->stop();
    blnBusy = true;
    picture_->clear();

    const std::string path = files_.openPath(static_cast<std::size_t>(lngCurrent));
    updatePosition();
    if (isMovie(path))
        showMovie(path);
    else
        showPicture(path);
}

void frmMain::showMovie(const std::string& path) {
    if (!movie_)
        throw AppError(ErrorNumber::kMovieFailed, "Cannot play movie: " + path + " (the movie component is missing: " +
                                                      movieUnavailable_.toStdString() + ")");
    // Opened here, without blocking and only as a regular file; the component reads this open
    // file, so that a name too long for a whole path plays as well.
    ListedFile file = ListedFile::open(path);
    if (file.problem() != ListedFile::Problem::kNone)
        throw AppError(ErrorNumber::kMovieFailed, "Cannot play movie: " + path + " (" + file.why() + ")");
    movieFile_ = std::move(file);
    // The movie goes on screen when its natural size is known (placeMovie).
    movieOnShow_ = true;
    movie_->load("/proc/self/fd/" + std::to_string(movieFile_->fd()));
}

QRect frmMain::placeEntry(QSize naturalPixels) const {
    const ScreenMetrics screen = primaryScreenMetrics();
    return placeFitted(naturalPixels, QRect(QPoint(0, 0), screen.geometry.size()), screen.twipsPerPixelX,
                       screen.twipsPerPixelY, [this](const SettingKey& key) { return read(key); });
}

void frmMain::showPicture(const std::string& path) {
    const auto place = [this](QSize natural) { return placeEntry(natural); };
    std::optional<ShownPicture> prepared = preparer_.take(path, place);
    ShownPicture shown = prepared ? std::move(*prepared) : loadShownPicture(path, rect(), place, devicePixelRatioF());
    picture_->setGeometry(shown.onScreen);
    picture_->setImage(std::move(shown.image));
    picture_->show();
    // On screen before the delay starts counting.
    if (isVisible()) picture_->repaint();
    blnBusy = false;
    slideTimer_.setEnabled(true);
    prepareNext();
}

void frmMain::prepareNext() {
    const auto current = static_cast<std::size_t>(lngCurrent);
    const std::size_t next = current < files_.count() ? current + 1 : 1;
    const std::string path = files_.openPath(next);
    if (next == current || isMovie(path)) return;
    try {
        preparer_.prepare(path, rect(), read(kShrinkLarge), read(kSmallAction), devicePixelRatioF());
    } catch (const AppError&) {
        // A bad setting is reported when the picture's turn comes, not while guessing ahead.
    }
}

void frmMain::placeMovie(QSize natural) {
    // Sound without a picture plays over the background.
    if (!natural.isEmpty()) {
        movie_->widget().setGeometry(placeEntry(natural));
        movie_->widget().show();
    }
    bar_->raise();
    movie_->play();
    blnBusy = false;
    prepareNext();
}

void frmMain::Next() {
    const auto step = stepNext(lngCurrent, static_cast<std::int32_t>(files_.count()), [this] { return read(kLoop); });
    if (!step) endProgram();
    lngCurrent = *step;
    ShowSlide();
}

void frmMain::Prev() {
    const auto step = stepPrev(lngCurrent, static_cast<std::int32_t>(files_.count()), [this] { return read(kLoop); });
    if (!step) endProgram();
    lngCurrent = *step;
    ShowSlide();
}

void frmMain::TogglePause() {
    clock_.togglePause(movieOnShow_);
    bar_->showPauseCaption(clock_.caption());
}

void frmMain::Exit() { endProgram(); }

void frmMain::OptionsAction() {
    barTimer_.stop();
    slideTimer_.setEnabled(false);
    runOptionsDialog_(*this);

    clock_.applyDelay(read(kDelay));
    bar_->cmdPause->setEnabled(clock_.pauseButtonEnabled());
    applyBackColor(read(kBackColor));
    ShowSlide();
    barTimer_.start();
    if (!movieOnShow_) slideTimer_.setEnabled(true);
}

void frmMain::handleCharacter(const QString& text) {
    if (text.isEmpty()) return;  // arrows, function keys and lone modifiers carry no character
    if (text == QLatin1String("\x1b")) endProgram();
    Next();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: every character key pressed anywhere in this window reaches the show first.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != this) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Backtab move the focus along the visible buttons first; keyPressEvent gets them otherwise.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    guarded([this, key] { handleCharacter(key->text()); });
    return true;
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    guarded([this, event] { handleCharacter(event->text()); });
}

void frmMain::mouseMoveEvent(QMouseEvent* event) { pointerReport(MoveSource::kWindow, event->position(), {}); }

void frmMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && std::exchange(releaseEndsDoubleClick_, false)) return;
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        guarded([this] { Next(); });
}

// The second press of a double-click is a DblClick, which does nothing; its release is no click.
void frmMain::mouseDoubleClickEvent(QMouseEvent* event) {
    releaseEndsDoubleClick_ = event->button() == Qt::LeftButton;
}

void frmMain::closeEvent(QCloseEvent* /*event*/) { endProgram(); }

void frmMain::pointerReport(MoveSource source, QPointF pixels, QPoint offsetPixels) {
    const QPointF at = pixels + QPointF(offsetPixels);
    const auto x = static_cast<float>(at.x()) * screen_.twipsPerPixelX;
    const auto y = static_cast<float>(at.y()) * screen_.twipsPerPixelY;
    switch (pointer_.report(source, x, y, blnBusy)) {
        case MoveEffect::kNone: break;
        case MoveEffect::kReveal: reveal(); break;
        case MoveEffect::kRestartCountdown: barTimer_.start(); break;
    }
}

void frmMain::reveal() {
    ShowPointer(*this);
    barTimer_.stop();
    bar_->show();
    bar_->raise();
    position_->show();
    position_->raise();
    barTimer_.start();
}

void frmMain::hideBar() {
    HidePointer(*this);
    bar_->hide();
    position_->hide();
    barTimer_.stop();
}

void frmMain::updatePosition() {
    const auto index = static_cast<std::size_t>(lngCurrent);
    const std::string_view name = files_.name(index);
    position_->setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                       QStringLiteral(" \u2014 %1/%2").arg(index).arg(files_.count()));
    position_->adjustSize();
    position_->resize(position_->width(), bar_->height());
    position_->move(bar_->x() - position_->width(), 0);
}

}  // namespace ombrix
