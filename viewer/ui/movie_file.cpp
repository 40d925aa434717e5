/*
 * Opens a movie file, throwing its AppError when opening fails or its first bytes are refused.
 */
#include "movie_file.h"

#include <array>
#include <span>

#include "movie_head.h"
#include "user_texts.h"

namespace ombrix {

ListedFile openMovieFile(const std::string& path) {
    ListedFile file = ListedFile::open(path);
    if (file.problem() != ListedFile::Problem::kNone) throw movieError(path, file.why());
    std::array<unsigned char, kMovieHeadBytes> head{};
    // Only the bytes actually read are checked, never the zeroed rest of head.
    const std::string refusal = movieHeadRefusal(path, std::span(head).first(file.readHead(head)));
    if (!refusal.empty()) throw movieError(path, refusal);
    return file;
}

}  // namespace ombrix
