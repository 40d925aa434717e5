// Loading a 24-megapixel JPEG for a 1920x1080 screen, against plain libjpeg-turbo decodes
// of the same file (full size, and at the DCT scale a screen-sized picture needs).

#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <QColorSpace>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QLinearGradient>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "fit.h"
#include "picture_loader.h"

namespace {

const QRect kScreen(0, 0, 1920, 1080);

std::string makePhoto(const char* name, bool profiled);

// The photo, as a camera set to Adobe RGB writes it when `profiled` (its profile embedded).
const std::string& photo(bool profiled = false) {
    static const std::string plainPath = makePhoto("ombrix-bench-24mp.jpg", false);
    static const std::string profiledPath = makePhoto("ombrix-bench-24mp-adobe.jpg", true);
    return profiled ? profiledPath : plainPath;
}

std::string makePhoto(const char* name, bool profiled) {
    {
        const std::string file = (std::filesystem::temp_directory_path() / name).string();
        if (!std::filesystem::exists(file)) {
            QImage image(6000, 4000, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 6000, 4000);
            gradient.setColorAt(0, Qt::darkBlue);
            gradient.setColorAt(1, Qt::yellow);
            painter.fillRect(image.rect(), gradient);
            for (int i = 0; i < 400; ++i)
                painter.fillRect((i * 977) % 6000, (i * 613) % 4000, 150, 90, QColor::fromHsv(i % 360, 200, 220));
            painter.end();
            if (profiled) image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
            image.save(QString::fromStdString(file), "JPEG", 90);
        }
        return file;
    }
}

// The viewer's own path: header, fitting, decode at the shown size; for ColourProfiles, the
// photo with a profile, its colours converted or as stored.
void ViewerLoadAndFit(benchmark::State& state, bool profiled, ombrix::Colours colours) {
    const auto place = [](QSize natural) {
        const ombrix::SizeTwips screen{1920 * 15.0F, 1080 * 15.0F};
        const ombrix::SizeTwips size{static_cast<float>(natural.width()) * 15.0F,
                                     static_cast<float>(natural.height()) * 15.0F};
        const auto shown = ombrix::toPixels(
            ombrix::centred(ombrix::fittedSize(size, screen, ombrix::FitMode::kAspect), screen), 15, 15);
        return QRect(shown.x, shown.y, shown.width, shown.height);
    };
    photo(profiled);
    for (auto _ : state) {
        const ombrix::ShownPicture shown =
            ombrix::loadShownPicture(photo(profiled), kScreen, place, 1.0, nullptr, colours);
        benchmark::DoNotOptimize(shown.image.constBits());
    }
}

void LibjpegDecode(benchmark::State& state, unsigned scaleDenominator) {
    photo();
    for (auto _ : state) {
        FILE* file = std::fopen(photo().c_str(), "rb");
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.scale_num = 1;
        info.scale_denom = scaleDenominator;
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(info.output_width) * info.output_height * 4);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        benchmark::DoNotOptimize(pixels.data());
    }
}

}  // namespace

BENCHMARK_CAPTURE(ViewerLoadAndFit, plain, false, ombrix::Colours::kAsStored)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ViewerLoadAndFit, profile_as_stored, true, ombrix::Colours::kAsStored)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ViewerLoadAndFit, profile_to_srgb, true, ombrix::Colours::kFromProfile)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibjpegDecode, full, 1U)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibjpegDecode, scaled_1_2, 2U)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ombrix::configurePictureDecoding();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
