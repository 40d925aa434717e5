/*
 * Checks the extension tests of media_kind.h. isMovie sorts a path by the extension at its very
 * end. hasMediaExtension accepts the formats that are always listed, and also those of an
 * ExtraFormats set when one is passed. hasExtraExtension accepts only that extra group.
 * otherFormatsReport turns a count of left-out files and a format set into a one-line note. Each
 * table pairs an input with its expected answer and names the input on failure.
 */
#include <gtest/gtest.h>

#include "media_kind.h"

namespace ombrix {
namespace {

TEST(MediaKind, EachMovieExtensionInAnyCaseIsAMovieEveryPictureIsNot) {
    // The folder named mpg.d shows that only the final extension counts. The mixed-case entries
    // show that matching ignores letter case.
    const std::pair<const char*, bool> cases[] = {
        {"/show/clip.mpg", true},     {"/show/clip.MPG", true},    {"/show/clip.mpeg", true},
        {"/show/clip.MPEG", true},    {"/show/clip.Mpeg", true},   {"/show/clip.avi", true},
        {"/show/clip.AVI", true},     {"/show/photo.jpg", false},  {"/show/photo.jpeg", false},
        {"/show/photo.gif", false},   {"/show/photo.bmp", false},  {"/show/photo.JPG", false},
        {"/show/mpg.d/photo.jpg", false}, {"/show/clip.mp4", true},    {"/show/clip.MKV", true},
        {"/show/clip.webm", true},    {"/show/clip.mov", true},    {"/show/clip.m4v", true},
        {"/show/clip.Ogv", true},     {"/show/photo.png", false},  {"/show/photo.webp", false},
        {"/show/photo.tiff", false},  {"/show/photo.heic", false}, {"/show/photo.AVIF", false},
    };
    for (const auto& [path, movie] : cases) EXPECT_EQ(isMovie(path), movie) << path;
}

TEST(MediaKind, TheOtherFormatsJoinOnlyWithAllFormats) {
    struct Case {
        const char* name;
        bool defined;  // listed without AllFormats
        bool other;    // listed only with it
    };
    // Entries such as png, a.png.txt and a.xpng show that an extension must follow a dot at the
    // very end of the name and must match whole.
    const Case cases[] = {
        {"a.jpg", true, false},  {"a.JPEG", true, false}, {"a.avi", true, false},  {"a.png", false, true},
        {"a.PNG", false, true},  {"a.webp", false, true}, {"a.tif", false, true},  {"a.TIFF", false, true},
        {"a.mp4", false, true},  {"a.mkv", false, true},  {"a.webm", false, true}, {"a.mov", false, true},
        {"a.m4v", false, true},  {"a.ogv", false, true},  {"png", false, false},   {"a.txt", false, false},
        {"a.png.txt", false, false}, {"a.xpng", false, false}, {"a.heic", false, true}, {"a.HEIC", false, true},
        {"a.heif", false, true}, {"a.Heif", false, true}, {"a.avif", false, true}, {"a.AVIF", false, true},
        {"a.heic.txt", false, false}, {"a.xavif", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasMediaExtension(c.name), c.defined);
        // With every extra format passed, a name counts if it is in either group.
        // hasExtraExtension then answers for the extra group alone.
        EXPECT_EQ(hasMediaExtension(c.name, ExtraFormats::all()), c.defined || c.other);
        EXPECT_EQ(hasExtraExtension(c.name, ExtraFormats::all()), c.other);
    }
}

TEST(MediaKind, OnlyTheExtraFormatsAFrontEndCanShowJoin) {
    // noWebp leaves out WebP. HEIC and AVIF are in neither set and are expected to be refused
    // under both. PNG and MP4 are refused under tiffOnly, while JPEG passes under any set.
    const ExtraFormats noWebp{ExtraFormat::kPng, ExtraFormat::kTiff, ExtraFormat::kOtherMovies};
    const ExtraFormats tiffOnly{ExtraFormat::kTiff};
    struct Case {
        const char* name;
        bool withoutWebp;
        bool withTiffOnly;
    };
    const Case cases[] = {
        {"a.png", true, false},  {"a.webp", false, false}, {"a.WEBP", false, false}, {"a.tif", true, true},
        {"a.tiff", true, true},  {"a.mp4", true, false},   {"a.jpg", true, true},    {"a.txt", false, false},
        {"a.heic", false, false}, {"a.avif", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasMediaExtension(c.name, noWebp), c.withoutWebp);
        EXPECT_EQ(hasMediaExtension(c.name, tiffOnly), c.withTiffOnly);
    }
}

TEST(MediaKind, TheOtherFormatsReportSaysHowManyOfWhichFormatsAndWhichKeyShowsThem) {
    const ExtraFormats all = ExtraFormats::all();
    // The expected note lists every extra format in a fixed order and uses the singular "file" for
    // a count of 1.
    EXPECT_EQ(otherFormatsReport(1, all),
              "Ombrix: left out 1 file of other formats (PNG, WebP, TIFF, HEIC, HEIF, AVIF, MP4, MKV, WebM, MOV, M4V, "
              "OGV); "
              "AllFormats=1 in [Settings] shows them\n");
    EXPECT_NE(otherFormatsReport(3, all).find("left out 3 files"), std::string::npos);
    const ExtraFormats noWebp{ExtraFormat::kPng, ExtraFormat::kTiff, ExtraFormat::kOtherMovies};
    // Without WebP the list closes up, so PNG is followed directly by TIFF.
    EXPECT_NE(otherFormatsReport(3, noWebp).find("(PNG, TIFF, MP4, "), std::string::npos);
}

}  // namespace
}  // namespace ombrix
