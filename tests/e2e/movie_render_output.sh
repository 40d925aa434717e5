#!/usr/bin/env bash
# On X11 mpv draws into a window of its own unless OMBRIX_MOVIE_OUTPUT=render asks for the
# render API inside the show's window: the movie scenario again (placement, the bar and name
# above the movie, sound, the step at the end, the report on a file that cannot play) that way.
export OMBRIX_MOVIE_OUTPUT=render
exec bash "$(dirname "$0")/../scenarios/movies.sh"
