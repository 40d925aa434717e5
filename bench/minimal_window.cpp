// The baseline for start-up: a minimal Qt 6 frameless window over the whole screen that
// paints one colour.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0x80, 0x00));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.show();
    return QApplication::exec();
}
