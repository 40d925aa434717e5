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
        {"/show/mpg.d/photo.jpg", false},
    };
    for (const auto& [path, movie] : cases) EXPECT_EQ(isMovie(path), movie) << path;
}

}  // namespace
}  // namespace ombrix
