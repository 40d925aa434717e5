#include <gtest/gtest.h>

#include "media_kind.h"

namespace ombrix {
namespace {

TEST(MediaKind, EachMovieExtensionInAnyCaseIsAMovieEveryPictureIsNot) {
    const std::pair<const char*, bool> cases[] = {
        {"/show/clip.mpg", true},     {"/show/clip.MPG", true},    {"/show/clip.mpeg", true},
        {"/show/clip.MPEG", true},    {"/show/clip.Mpeg", true},   {"/show/clip.avi", true},
        {"/show/clip.AVI", true},     {"/show/photo.jpg", false},  {"/show/photo.jpeg", false},
        {"/show/photo.gif", false},   {"/show/photo.bmp", false},  {"/show/photo.JPG", false},
        {"/show/mpg.d/photo.jpg", false}, {"/show/clip.mp4", true},    {"/show/clip.MKV", true},
        {"/show/clip.webm", true},    {"/show/clip.mov", true},    {"/show/clip.m4v", true},
        {"/show/clip.Ogv", true},     {"/show/photo.png", false},  {"/show/photo.webp", false},
        {"/show/photo.tiff", false},
    };
    for (const auto& [path, movie] : cases) EXPECT_EQ(isMovie(path), movie) << path;
}

TEST(MediaKind, TheOtherFormatsJoinOnlyWithAllFormats) {
    struct Case {
        const char* name;
        bool defined;  // listed without AllFormats
        bool other;    // listed only with it
    };
    const Case cases[] = {
        {"a.jpg", true, false},  {"a.JPEG", true, false}, {"a.avi", true, false},  {"a.png", false, true},
        {"a.PNG", false, true},  {"a.webp", false, true}, {"a.tif", false, true},  {"a.TIFF", false, true},
        {"a.mp4", false, true},  {"a.mkv", false, true},  {"a.webm", false, true}, {"a.mov", false, true},
        {"a.m4v", false, true},  {"a.ogv", false, true},  {"png", false, false},   {"a.txt", false, false},
        {"a.png.txt", false, false}, {"a.xpng", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasMediaExtension(c.name), c.defined);
        EXPECT_EQ(hasMediaExtension(c.name, true), c.defined || c.other);
        EXPECT_EQ(hasOtherFormatExtension(c.name), c.other);
    }
}

TEST(MediaKind, TheOtherFormatsReportSaysHowManyAndWhichKeyShowsThem) {
    EXPECT_EQ(otherFormatsReport(1).rfind("Ombrix: left out 1 file of other formats (PNG, ", 0), 0U);
    EXPECT_NE(otherFormatsReport(3).find("left out 3 files"), std::string::npos);
    EXPECT_NE(otherFormatsReport(3).find("AllFormats=1"), std::string::npos);
}

}  // namespace
}  // namespace ombrix
