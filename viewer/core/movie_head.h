#pragma once
// Whether a movie file begins as the container its name claims, judged before any player opens
// it: a text that names other media (a playlist, an EDL or ffconcat list, a stream's session
// description) begins as none, and a player that follows such names is never handed it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ombrix {

// The bytes of a movie's beginning that the judgement reads: two MPEG transport packets.
inline constexpr std::size_t kMovieHeadBytes = 189;

// Why the movie at `name` whose file begins with `head` (its first kMovieHeadBytes bytes, or
// the whole of a shorter file) is refused, or "" when it begins as a container of its
// extension: RIFF AVI (.avi); an MPEG program stream, video stream or transport stream (.mpg,
// .mpeg); ISO media boxes (.mp4, .mov, .m4v); EBML (.mkv, .webm); Ogg (.ogv). An AVI whose main
// header declares frames above the decode budget is refused with movieRefusal's reason.
std::string movieHeadRefusal(std::string_view name, std::span<const unsigned char> head);

}  // namespace ombrix
