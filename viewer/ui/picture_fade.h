#pragma once
// The fade from the picture that left to the one that comes (the Fade key): both drawn over
// the background colour, the new one's share growing with the time since the fade began.
//
// It lies over the whole window, above the pictures and below the bar, and lets the pointer
// through: the show answers every input while it runs.

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

namespace ombrix {

class PictureFade final : public QWidget {
    Q_OBJECT

public:
    explicit PictureFade(QWidget* window);

    // Keeps `image`, the picture leaving `place` (window pixels), on screen until the next
    // begin() or stop().
    void keepLeaving(QImage image, const QRect& place);
    // True while a leaving picture is kept for a fade to begin from.
    bool holdsLeaving() const { return !leaving_.isNull(); }
    // Fades from the kept picture to `image` at `place` over `length`, then calls `ended`
    // (never for a fade that stop() cut short).
    void begin(QImage image, const QRect& place, std::chrono::milliseconds length, std::function<void()> ended);
    // Ends any fade at once, without its `ended`, and forgets both pictures.
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tick();
    void drawOverBackground(QPainter& painter, const QImage& image, const QRect& place) const;

    QImage leaving_;
    QRect leavingPlace_;
    QImage coming_;
    QRect comingPlace_;
    std::chrono::milliseconds length_{0};
    std::function<void()> ended_;
    QElapsedTimer clock_;
    QTimer frames_;
};

}  // namespace ombrix
