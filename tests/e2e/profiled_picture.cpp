// profiled_picture OUT.jpg WIDTH HEIGHT RRGGBB adobe|p3|damaged: a solid JPEG with an embedded
// colour profile (for "damaged", an ICC marker of bytes that are no profile); prints the
// colour the picture is in sRGB, as Qt's own colour transform gives it, as RRGGBB.

#include <QColorSpace>
#include <QColorTransform>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace {

QColorSpace spaceNamed(const QByteArray& name) {
    if (name == "adobe") return QColorSpace(QColorSpace::AdobeRgb);
    if (name == "p3") return QColorSpace(QColorSpace::DisplayP3);
    return {};
}

// An APP2 ICC marker of junk right after the start of image.
bool addDamagedProfile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray data = file.readAll();
    file.close();
    const QByteArray body = QByteArray("ICC_PROFILE", 12) + QByteArray("\x01\x01", 2) + QByteArray(300, '\x5A');
    const auto length = static_cast<int>(body.size() + 2);
    QByteArray marker("\xFF\xE2", 2);
    marker.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF)).append(body);
    data.insert(2, marker);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fputs("usage: profiled_picture OUT.jpg WIDTH HEIGHT RRGGBB adobe|p3|damaged\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QColor stored(QStringLiteral("#") + QString::fromLatin1(argv[4]));
    const QColorSpace space = spaceNamed(argv[5]);
    QImage image(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), QImage::Format_RGB32);
    image.fill(stored);
    if (space.isValid()) image.setColorSpace(space);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(100);
    if (!writer.write(image) || (!space.isValid() && !addDamagedProfile(path))) {
        std::fprintf(stderr, "profiled_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    const QColor shown = space.isValid() ? space.transformationToColorSpace(QColorSpace::SRgb).map(stored) : stored;
    std::printf("%02x%02x%02x\n", shown.red(), shown.green(), shown.blue());
    return 0;
}
