// A child for memory tests: decodes pictures as the show does and prints each outcome, so
// that its parent can read the peak memory of just these decodes.
//   decode_peak FILE         loads FILE fitted to a 1024x768 screen
//   decode_peak FILE NEXT    prepares NEXT on the look-ahead and at once loads FILE, then takes NEXT

#include <QGuiApplication>
#include <cstdio>

#include "app_error.h"
#include "decode_wait.h"
#include "picture_preparer.h"

using namespace ombrix;

namespace {

const QRect kScreen(0, 0, 1024, 768);

QRect place(QSize natural) {
    return placeFitted(natural, kScreen, 15, 15, [](const SettingKey&) { return 1; });
}

void report(const char* path, const std::function<std::optional<ShownPicture>()>& load) {
    try {
        const std::optional<ShownPicture> shown = load();
        if (shown)
            std::printf("%s: ok %dx%d\n", path, shown->natural.width(), shown->natural.height());
        else
            std::printf("%s: not prepared\n", path);
    } catch (const AppError& error) {
        std::printf("%s: error %d\n", path, error.number());
    }
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    configurePictureDecoding();
    PicturePreparer preparer;
    if (argc > 2) preparer.prepare(argv[2], kScreen, 1, 1);
    report(argv[1], [&] { return loadShownPicture(argv[1], kScreen, place); });
    if (argc > 2) report(argv[2], [&]() -> std::optional<ShownPicture> {
            test::waitUntilPrepared(preparer, argv[2]);
            std::optional<PreparedPicture> prepared = preparer.take(argv[2], place, kScreen, 1.0);
            if (!prepared) return std::nullopt;
            if (!prepared->ok) throw *prepared->error;
            return std::move(prepared->picture);
        });
    return 0;
}
