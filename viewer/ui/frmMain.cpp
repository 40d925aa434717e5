#include "frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <utility>

#include "app_icon.h"
#include "button_bar.h"
#include "choosers.h"
#include "fatal_error.h"
#include "frmOptions.h"
#include "media_kind.h"
#include "movie_file.h"
#include "movie_view.h"
#include "fade.h"
#include "opt_in_settings.h"
#include "picture_loader.h"
#include "picture_widget.h"
#include "pointer_visibility.h"
#include "shown_text.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// In the user's language; names such as the caption's find no entry and stay as they are.
QString qText(std::string_view text) { return shownText(text); }

// The show's screen, chosen once as the show starts; a Monitor key that cannot be read leaves
// the primary one.
ScreenMetrics chosenScreenMetrics(const SettingsStore& settings) {
    std::int32_t monitor = 0;
    try {
        monitor = readSetting(settings, kMonitor);
    } catch (const AppError&) {
        monitor = 0;
    }
    chooseShowScreen(monitor);
    return showScreenMetrics();
}

}  // namespace

frmMain::frmMain(SettingsStore& settings, std::shared_ptr<const FolderLister> folders)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      screen_(chosenScreenMetrics(settings)),
      slideTimerPort_([this] { engine_.slideTimerFired(); }),
      barTimerPort_([this] { engine_.barCountdownEnded(); }),
      engine_(*this, settings, *folders, slideTimerPort_, barTimerPort_, screen_.twipsPerPixelX,
              screen_.twipsPerPixelY, kPosixSeparators),
      runOptionsDialog_([this](QWidget& owner) { frmOptions(settings_, owner).run(); }),
      reading_(
          *this, std::move(folders), [this](FolderRead read) { folderRead(std::move(read)); },
          [this] {
              if (showWanted_) putOverScreen();
          }),
      animation_([this](QImage frame) { picture_->setImage(std::move(frame)); }) {
    setWindowTitle(qText(kWindowCaption));
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setBackColor(0);

    picture_ = new PictureWidget(this);
    picture_->hide();

    connectControls();
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) { screenRemoved(gone); });
}

// The show's monitor went: the show moves to the primary one, its entry fitted again.
void frmMain::screenRemoved(QScreen* gone) {
    if (gone != showScreen()) return;
    chooseShowScreen(0);
    screen_ = showScreenMetrics();
    if (isVisible()) putOverScreen();
    engine_.screenChanged();
}

frmMain::~frmMain() { qApp->removeEventFilter(this); }

void frmMain::connectControls() {
    connect(picture_, &PictureWidget::released, this, [this](bool inside) { engine_.buttonReleased(inside); });
    connect(picture_, &PictureWidget::doubleClicked, this, [this] { engine_.doubleClicked(); });
    connect(picture_, &PictureWidget::pointerMoved, this,
            [this](QPointF at) { pointerReport(MoveSource::kPicture, at, picture_->pos()); });
}

// Made after the first paint, or when first needed before it: its buttons load the fonts and
// the accessibility plugins, which the first picture does not need.
ButtonBar& frmMain::buttonBar() {
    if (bar_) return *bar_;
    bar_ = new ButtonBar(this, screen_.twipsPerPixelX, screen_.twipsPerPixelY);
    bar_->hide();
    bar_->move(width() - bar_->width(), 0);
    keepAboveMovie(*bar_);
    const BarModel& state = engine_.bar();
    bar_->showPauseCaption(state.caption(BarAction::kPause));
    bar_->cmdPause->setEnabled(state.enabled(BarAction::kPause));
    const auto buttons = bar_->buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        BarButton* button = buttons[i];
        const BarAction action = kBarActions[i];
        connect(button, &QPushButton::clicked, this, [this, action] { engine_.runBarAction(action); });
        connect(button, &BarButton::pointerMoved, this,
                [this, button](QPointF at) { pointerReport(MoveSource::kButton, at, button->pos()); });
    }
    connect(bar_, &ButtonBar::pointerMoved, this,
            [this](QPointF at) { pointerReport(MoveSource::kBar, at, bar_->pos()); });
    return *bar_;
}

// A first picture still decoding comes first: the rest would take the processor from it and
// count in the memory at its paint.
void frmMain::paintEvent(QPaintEvent* /*event*/) {
    if (!loading_) finishStartSoon();
}

void frmMain::finishStartSoon() {
    if (started_) return;
    started_ = true;
    // Once these pixels are on their way to the screen.
    QMetaObject::invokeMethod(this, "finishStart", Qt::QueuedConnection);
}

void frmMain::finishStart() {
    useProgramIcon();
    buttonBar();
}

// The icon's pictures are decoded when first needed: after the first paint, or for a
// dialog shown before it.
void frmMain::useProgramIcon() {
    if (iconSet_) return;
    iconSet_ = true;
    QApplication::setWindowIcon(ombrixIcon());
}

void frmMain::connectMovie() {
    movie_->onNaturalSize = [this](QSize natural) { engine_.movieNaturalSize({natural.width(), natural.height()}); };
    movie_->onEnded = [this] { engine_.movieEnded(); };
    movie_->onFailed = [this](const QString& reason) { engine_.movieFailed(reason.toStdString()); };
    movie_->onPointerMoved = [this](QPointF at) { pointerReport(MoveSource::kMovie, at, movie_->widget().pos()); };
}

void frmMain::Load(const std::string& commandLine) { engine_.Load(commandLine); }

void frmMain::startShow(const std::string& folder) { engine_.startShow(folder); }

void frmMain::adoptEarlyPicture(EarlyStart early) {
    reading_.adopt(std::move(early.scan));
    preparer_.adopt(std::move(early.picture));
}

bool frmMain::readFolder(const std::string& folder, const ScanOptions& options) {
    reading_.start(folder, options);
    return true;
}

void frmMain::folderRead(FolderRead read) {
    if (read.error) return engine_.folderUnreadable(*read.error);
    engine_.folderListed(std::move(read.files));
    if (showWanted_ && !exitCode() && !isVisible()) putOverScreen();
}

void frmMain::showOverScreen() {
    showWanted_ = true;
    // An empty folder ends the show with a message and no window: it appears only for a list,
    // or for a read slow enough to need its notice.
    if (engine_.onShow() == OnShow::kReading && !reading_.noticeShown()) return;
    putOverScreen();
}

void frmMain::putOverScreen() {
    // The geometry picks the screen and sizes the window where no window manager acts on
    // the full-screen state; Wayland compositors ignore it and need the state itself.
    setGeometry(screen_.geometry);
    // Wayland takes the output from the window's screen, not from its place.
    winId();
    if (windowHandle()) windowHandle()->setScreen(showScreen());
    showFullScreen();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

std::string frmMain::chooseFolder() {
    useProgramIcon();
    return BrowseForFolder("", this, qText(kChooseFolderPrompt));
}

void frmMain::coverScreen() {
    setGeometry(screen_.geometry);
    if (!bar_) return;
    bar_->move(width() - bar_->width(), 0);
    bar_->hide();
}

void frmMain::reportNoPictures(const std::string& folder) {
    std::fputs(emptyFolderReport(folder).c_str(), stderr);
    // A slow read showed the window with its notice; the message comes without it, as for any empty folder.
    hide();
    useProgramIcon();
    QMessageBox::critical(nullptr, qText(kProgramName), qText(kNoPicturesText));
}

void frmMain::readyMovies() {
    movie_ = loadMovieView(this, movieUnavailable_);
    if (!movie_) return;
    connectMovie();
    if (bar_) keepAboveMovie(*bar_);
    if (position_) keepAboveMovie(*position_);
}

// A movie in a native window of its own covers every sibling that is not native too.
void frmMain::keepAboveMovie(QWidget& control) const {
    if (movie_ && movie_->ownWindow()) control.setAttribute(Qt::WA_NativeWindow);
}

void frmMain::clearEntry() {
    loading_.reset();
    fadingTo_.clear();
    animation_.stop();
    if (movie_) movie_->stop();
    keepLeavingPicture();
    picture_->clear();
}

// With a fade, the picture on show stays until the next one fades in over it; a fade still
// running ends at once, its picture the one that leaves.
void frmMain::keepLeavingPicture() {
    if (fadeLength(readSetting(settings_, kFade)).count() == 0) return;
    if (!fade_) fade_ = new PictureFade(this);
    if (!picture_->isVisible() || picture_->image().isNull()) return;
    fade_->keepLeaving(picture_->image(), picture_->geometry());
    if (bar_) bar_->raise();
    if (position_) position_->raise();
}

// The bar model holds the label, an empty one when the bar is the five buttons alone.
void frmMain::showPosition(std::string_view /*name*/, std::size_t /*index*/, std::size_t /*count*/) {
    positionText_ = engine_.bar().nameLabel();
    if (!position_) return;
    if (positionText_.empty()) return position_->hide();
    position_->placeBeside(buttonBar(), positionText_);
}

// Made when first needed, with the bar: laying out text loads the fonts, which would
// otherwise delay the first picture.
NameLabel& frmMain::positionLabel() {
    if (position_) return *position_;
    position_ = new NameLabel(this);
    keepAboveMovie(*position_);
    position_->hide();
    position_->placeBeside(buttonBar(), positionText_);
    return *position_;
}

QRect frmMain::placeEntry(QSize naturalPixels) const {
    const ScreenMetrics screen = showScreenMetrics();
    return placeFitted(naturalPixels, QRect(QPoint(0, 0), screen.geometry.size()), screen.twipsPerPixelX,
                       screen.twipsPerPixelY, [this](const SettingKey& key) { return readSetting(settings_, key); });
}

bool frmMain::showPreparedPicture(const std::string& path) {
    const auto place = [this](QSize natural) { return placeEntry(natural); };
    std::optional<PreparedPicture> prepared = preparer_.take(path, place, rect(), devicePixelRatioF(), colours());
    // One that failed ahead of its turn is loaded again, so that its failure is this turn's.
    if (useOfDecode(outcomeOf(prepared), false) != DecodeUse::kShow) return false;
    animate(path, prepared->picture);
    if (putPicture(std::move(prepared->picture))) return true;
    fadingTo_ = path;  // on screen once its fade ends
    return false;
}

bool frmMain::loadPicture(const std::string& path) {
    if (!fadingTo_.empty() && fadingTo_ == path) return false;
    loading_ = path;
    // A decode of this picture already at work (the look-ahead, the early one) is waited
    // for rather than repeated. The early one is this picture's from now on: a step to
    // another entry before it ends abandons it instead of waiting for it.
    if (preparer_.working(path)) {
        preparer_.claim(path);
        loadFresh_ = false;
        awaitDecode();
    } else {
        decodeAfresh(path);
    }
    return false;
}

void frmMain::decodeAfresh(const std::string& path) {
    loadFresh_ = true;
    // A bad setting the fitting table does not ask for this picture ends nothing.
    preparer_.prepare(path, rect(), readFitSettings(settings_), devicePixelRatioF(), colours());
    awaitDecode();
}

Colours frmMain::colours() const {
    return readSetting(settings_, kColourProfiles) != 0 ? Colours::kFromProfile : Colours::kAsStored;
}

void frmMain::awaitDecode() { preparer_.whenFinished(this, "pictureDecoded"); }

void frmMain::pictureDecoded() {
    // A decode that was replaced, or the end of one that the show no longer waits for.
    if (!loading_ || preparer_.working(*loading_)) return;
    const std::string path = *std::exchange(loading_, std::nullopt);
    const auto place = [this](QSize natural) { return placeEntry(natural); };
    std::optional<PreparedPicture> decoded = preparer_.take(path, place, rect(), devicePixelRatioF(), colours());
    switch (useOfDecode(outcomeOf(decoded), loadFresh_)) {
        case DecodeUse::kShow:
            animate(path, decoded->picture);
            if (putPicture(std::move(decoded->picture))) engine_.pictureLoaded();
            return;
        case DecodeUse::kReportFailure:
            finishStartSoon();
            return engine_.pictureFailed(decoded->error.value_or(pictureError(path, "the decode gave no picture")));
        case DecodeUse::kDecodeAgain:
            // Made for other settings, another screen or an older file, or failed ahead of its turn.
            loading_ = path;
            return decodeAfresh(path);
    }
}

void frmMain::animate(const std::string& path, const ShownPicture& shown) {
    if (readSetting(settings_, kAllFormats) == 0 || shown.onScreen.isEmpty()) return;
    animation_.start(path, shown.placed, shown.onScreen, devicePixelRatioF());
}

bool frmMain::putPicture(ShownPicture shown) {
    const bool fading = fade_ && fade_->holdsLeaving() && isVisible();
    if (fading)
        fade_->begin(shown.image, shown.onScreen, fadeLength(readSetting(settings_, kFade)),
                     [this] { engine_.pictureLoaded(); });
    picture_->setGeometry(shown.onScreen);
    picture_->setImage(std::move(shown.image));
    picture_->show();
    // On screen before the delay starts counting.
    if (!isVisible()) return true;
    picture_->repaint();
    finishStartSoon();
    return !fading;
}

void frmMain::preparePicture(const std::string& path, std::int32_t shrinkLarge, std::int32_t smallAction) {
    preparer_.prepare(path, rect(), shrinkLarge, smallAction, devicePixelRatioF(), colours());
}

void frmMain::loadMovie(const std::string& path) {
    preparer_.cancel();  // the picture that was loading has gone
    if (fade_) fade_->stop();  // a movie starts as with no fade
    if (!movie_)
        throw movieError(path, "the movie component is missing: " + movieUnavailable_.toStdString());
    // The component reads the file opened here, so that a name too long for a whole path plays as well.
    movieFile_ = openMovieFile(path);
    movie_->load("/proc/self/fd/" + std::to_string(movieFile_->fd()));
}

void frmMain::playMovie(PixelSize natural) {
    const QSize size(natural.width, natural.height);
    // Sound without a picture plays over the background.
    if (!size.isEmpty()) {
        movie_->widget().setGeometry(placeEntry(size));
        movie_->widget().show();
    }
    if (bar_) bar_->raise();
    movie_->play();
}

void frmMain::setBackColor(std::int32_t colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, fromBgr(colour));
    setPalette(colours);
}

void frmMain::setBarShown(bool shown) {
    if (shown) {
        ShowPointer(*this);
        buttonBar().show();
        bar_->raise();
        if (!positionText_.empty()) {
            positionLabel().show();
            position_->raise();
        }
        return;
    }
    HidePointer(*this);
    if (bar_) bar_->hide();
    if (position_) position_->hide();
}

void frmMain::showPauseButton(std::string_view caption, bool enabled) {
    // A bar made later takes the caption from the engine's bar.
    if (!bar_) return;
    bar_->showPauseCaption(caption);
    bar_->cmdPause->setEnabled(enabled);
}

// As the stage promises: nothing plays on, and the window stays under the report.
void frmMain::reportError(const AppError& error) {
    if (movie_) movie_->stop();
    if (fade_) fade_->stop();
    showErrorReport(error);
}

// Leaves every event loop, a modal dialog's too; main ends the program with the code.
void frmMain::showEnded(int exitCode) { QCoreApplication::exit(exitCode); }

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: every character key pressed anywhere in this window reaches the show first.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != this) return false;
    keyPressed(*static_cast<const QKeyEvent*>(event));
    return true;
}

void frmMain::keyPressEvent(QKeyEvent* event) { keyPressed(*event); }

void frmMain::keyPressed(const QKeyEvent& key) {
    // Tab is the show's own key: it never moves the focus (see the core's input rules).
    const bool backwards = key.key() == Qt::Key_Backtab;
    if (key.key() == Qt::Key_Tab || backwards) return engine_.tabPressed(backwards);
    engine_.characterTyped(key.text().toStdString());
}

void frmMain::mouseMoveEvent(QMouseEvent* event) { pointerReport(MoveSource::kWindow, event->position(), {}); }

void frmMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) engine_.buttonReleased(rect().contains(event->position().toPoint()));
}

void frmMain::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) engine_.doubleClicked();
}

void frmMain::closeEvent(QCloseEvent* /*event*/) { engine_.Exit(); }

void frmMain::pointerReport(MoveSource source, QPointF pixels, QPoint offsetPixels) {
    const QPointF at = pixels + QPointF(offsetPixels);
    engine_.pointerMoved(source, static_cast<float>(at.x()) * screen_.twipsPerPixelX,
                         static_cast<float>(at.y()) * screen_.twipsPerPixelY);
}

}  // namespace ombrix
