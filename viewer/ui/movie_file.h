#pragma once
// Opening a movie file for the player: hostile until its first bytes say it is its kind of movie.

#include <string>

#include "listed_file.h"

namespace ombrix {

// Opens `path` without blocking and only as a regular file, and checks that it begins as the
// kind of movie its name says: a playlist or a reference named as a movie never reaches the
// player, which would follow whatever other media it names. Throws the movie's AppError with
// the reason otherwise.
ListedFile openMovieFile(const std::string& path);

}  // namespace ombrix
