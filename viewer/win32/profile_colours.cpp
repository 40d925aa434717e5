/*
 * Chooses what a decoded frame is read through. When the frame embeds a context of profile type,
 * that is a WIC colour transformer from that profile to sRGB in 32bpp BGRA. Otherwise it is the
 * frame itself. A failure after a profile was found also falls back to the frame, with a short
 * reason in damage.
 */
#include "profile_colours.h"

#include <vector>

namespace ombrix {

namespace {

// The EXIF colour space number of sRGB.
constexpr UINT kExifSrgb = 1;

ColourSource asItIs(IWICBitmapFrameDecode& frame, std::string damage = {}) {
    ColourSource result;
    frame.QueryInterface(IID_PPV_ARGS(result.source.put()));
    result.damage = std::move(damage);
    return result;
}

// The frame's first embedded ICC profile; a null pointer when it has none.
ComPtr<IWICColorContext> embeddedProfile(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame) {
    UINT count = 0;
    // The first call only counts the contexts, and with none there is nothing to transform.
    if (FAILED(frame.GetColorContexts(0, nullptr, &count)) || count == 0) return {};
    std::vector<ComPtr<IWICColorContext>> owned(count);
    std::vector<IWICColorContext*> contexts(count);
    for (UINT i = 0; i < count; ++i) {
        // GetColorContexts fills contexts that the caller made, so each one is created here first.
        if (FAILED(factory.CreateColorContext(owned[i].put()))) return {};
        contexts[i] = owned[i].get();
    }
    UINT filled = 0;
    if (FAILED(frame.GetColorContexts(count, contexts.data(), &filled))) return {};
    // filled can be below count, so only filled entries are looked at, and a context of any type
    // but a profile is passed over.
    for (UINT i = 0; i < filled && i < count; ++i) {
        WICColorContextType type = WICColorContextUninitialized;
        if (SUCCEEDED(owned[i]->GetType(&type)) && type == WICColorContextProfile) return std::move(owned[i]);
    }
    return {};
}

}  // namespace

ColourSource inSrgbColours(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame) {
    ComPtr<IWICColorContext> from = embeddedProfile(factory, frame);
    if (!from) return asItIs(frame);
    ComPtr<IWICColorContext> srgb;
    ComPtr<IWICColorTransform> transform;
    if (FAILED(factory.CreateColorContext(srgb.put())) || FAILED(srgb->InitializeFromExifColorSpace(kExifSrgb)) ||
        FAILED(factory.CreateColorTransformer(transform.put())))
        return asItIs(frame, "the colour transform cannot be made");
    if (FAILED(transform->Initialize(&frame, from.get(), srgb.get(), GUID_WICPixelFormat32bppBGRA)))
        return asItIs(frame, "its colours cannot be converted");
    ColourSource result;
    transform->QueryInterface(IID_PPV_ARGS(result.source.put()));
    return result;
}

}  // namespace ombrix
