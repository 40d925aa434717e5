#include "colour_profile.h"

#include <QColorSpace>
#include <lcms2.h>

#include <cstdio>
#include <memory>
#include <new>

#include "colour_cost.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// Little CMS reports a profile's damage through its context's log; the reason is kept there
// so that a profile refused on one decode thread never names another's.
class ProfileContext {
public:
    ProfileContext() : context_(cmsCreateContext(nullptr, &reason_)) {
        if (context_) cmsSetLogErrorHandlerTHR(context_, keepReason);
    }
    ProfileContext(const ProfileContext&) = delete;
    ProfileContext& operator=(const ProfileContext&) = delete;
    ~ProfileContext() {
        if (context_) cmsDeleteContext(context_);
    }
    cmsContext get() const { return context_; }
    // The last reason Little CMS gave, or `fallback` when it gave none.
    std::string reason(const char* fallback) const { return reason_.empty() ? fallback : reason_; }

private:
    static void keepReason(cmsContext context, cmsUInt32Number /*code*/, const char* text) {
        *static_cast<std::string*>(cmsGetContextUserData(context)) = text ? text : "";
    }

    std::string reason_;
    cmsContext context_;
};

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

// The layout Little CMS reads `image` in, after makeConvertible.
cmsUInt32Number pixelTypeOf(const QImage& image) {
    // Qt's 32-bit formats are 0xAARRGGBB words: blue first in a little-endian machine's memory.
    if (image.format() == QImage::Format_RGB888) return TYPE_RGB_8;
    return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;
}

// RGB888 and the straight 32-bit formats convert in place; any other is copied into one of them.
void makeConvertible(QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB888:
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32: return;
        default: break;
    }
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) throw std::bad_alloc();
}

}  // namespace

std::string convertToSrgb(QImage& image, const QByteArray& profile) {
    if (profile.isEmpty() || image.isNull()) return {};
    const ProfileContext context;
    if (!context.get()) throw std::bad_alloc();
    const Profile from(cmsOpenProfileFromMemTHR(context.get(), profile.constData(),
                                                static_cast<cmsUInt32Number>(profile.size())));
    if (!from) return context.reason("it cannot be read");
    // A grey or CMYK profile describes colours the decoder has already turned into RGB its own way.
    if (cmsGetColorSpace(from.get()) != cmsSigRgbData) return {};
    const Profile srgb(cmsCreate_sRGBProfileTHR(context.get()));
    if (!srgb) throw std::bad_alloc();
    makeConvertible(image);
    const cmsUInt32Number type = pixelTypeOf(image);
    const Transform transform(cmsCreateTransformTHR(context.get(), from.get(), type, srgb.get(), type,
                                                    INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
    if (!transform) return context.reason("its colours cannot be converted");
    const auto width = static_cast<cmsUInt32Number>(image.width());
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        cmsDoTransform(transform.get(), row, row, width);
    }
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return {};
}

void showInColours(const std::string& path, QImage& image, const QByteArray& profile, Colours colours) {
    if (colours != Colours::kFromProfile) return;
    const std::string damage = convertToSrgb(image, profile);
    if (damage.empty()) return;
    std::fputs(damagedProfileNote(path, damage).c_str(), stderr);
    std::fflush(stderr);
}

std::uint64_t colourBytes(Colours colours, std::uint64_t pixels) {
    return colours == Colours::kFromProfile ? colourConversionBytes(pixels) : 0;
}

}  // namespace ombrix
