#pragma once
// Every text the viewer shows the user, for both front ends: captions, messages and the
// wording of the errors about an entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app_error.h"
#include "error_titles.h"

namespace ombrix {

// The program's name: message box titles, the settings' application name.
inline constexpr std::string_view kProgramName = "Ombrix";
// The show window's caption.
inline constexpr std::string_view kWindowCaption = "Ombrix 1.0";
// The prompt of the folder chooser.
inline constexpr std::string_view kChooseFolderPrompt = "&Select a directory:";
// The message of a folder without pictures or movies.
inline constexpr std::string_view kNoPicturesText = "No pictures found in this directory!";

// The line on the window while a slow folder is still being read, %1 standing for the
// entries read so far; a front end may translate it.
inline constexpr std::string_view kReadingFolderPattern = "Reading folder\u2026 %1 files";

// The bar's captions, left to right, and the pause button's while paused.
inline constexpr std::string_view kCaptionPrev = "<<";
inline constexpr std::string_view kCaptionRunning = "| |";
inline constexpr std::string_view kCaptionPaused = ">";
inline constexpr std::string_view kCaptionNext = ">>";
inline constexpr std::string_view kCaptionOptions = "O";
inline constexpr std::string_view kCaptionExit = "X";
// What screen readers call the bar's buttons; the pause button's while paused is kNameResume.
inline constexpr std::string_view kNamePrev = "Previous";
inline constexpr std::string_view kNamePause = "Pause";
inline constexpr std::string_view kNameResume = "Resume";
inline constexpr std::string_view kNameNext = "Next";
inline constexpr std::string_view kNameOptions = "Options";
inline constexpr std::string_view kNameExit = "Exit";

// The extras dialog (`Ombrix --extras`): its title, then each control's caption with the one
// line below it that says what it does, in the dialog's order.
inline constexpr std::string_view kExtrasTitle = "Ombrix Extras";
inline constexpr std::string_view kAllFormatsCaption = "&All formats";
inline constexpr std::string_view kAllFormatsHint =
    "Also PNG, WebP and TIFF pictures and MP4, MKV, WebM, MOV, M4V and OGV movies; animations play.";
inline constexpr std::string_view kShuffleCaption = "&Shuffle";
inline constexpr std::string_view kShuffleHint = "A random order, new each run.";
inline constexpr std::string_view kSubfoldersCaption = "Su&bfolders";
inline constexpr std::string_view kSubfoldersHint = "Also the pictures and movies in every subfolder.";
inline constexpr std::string_view kSkipDamagedCaption = "S&kip damaged files";
inline constexpr std::string_view kSkipDamagedHint =
    "A damaged picture or movie is passed over, its report on stderr instead of a message box.";
inline constexpr std::string_view kShowFileNameCaption = "Show the file &name";
inline constexpr std::string_view kShowFileNameHint = "The file's name and its place in the list beside the bar.";
inline constexpr std::string_view kColourProfilesCaption = "Colour &profiles";
inline constexpr std::string_view kColourProfilesHint =
    "A picture with an embedded colour profile is shown in the screen's sRGB colours.";
inline constexpr std::string_view kMonitorCaption = "&Monitor:";
inline constexpr std::string_view kMonitorHint = "The screen the show takes.";
inline constexpr std::string_view kMonitorPrimaryChoice = "Primary screen";
inline constexpr std::string_view kMonitorUnderPointerChoice = "Screen under the pointer";
// A numbered screen of the Monitor choice, %1 standing for its number.
inline constexpr std::string_view kMonitorNumberPattern = "Screen %1";
inline constexpr std::string_view kFadeCaption = "&Fade:";
inline constexpr std::string_view kFadeHint = "The time over which one picture fades into the next; 0 cuts.";
// The unit after the fade's milliseconds.
inline constexpr std::string_view kFadeSuffix = " ms";
// The buttons of the options and extras dialogs.
inline constexpr std::string_view kOkCaption = "&OK";
inline constexpr std::string_view kCancelCaption = "&Cancel";

// The error of a movie at `path` that cannot be played, for the reason `why`.
inline AppError movieError(const std::string& path, const std::string& why) {
    return AppError(ErrorNumber::kMovieFailed, ErrorWording{{}, "Cannot play movie: %1 (%2)", {path, why}});
}

// Why a movie is not played when its file does not begin as the kind of movie its name says.
inline constexpr std::string_view kNotItsMovieKind = "it does not hold the kind of movie its name says";
// The line on stderr when the display went away under the viewer (its X server died).
inline constexpr std::string_view kDisplayLostLine = "Ombrix: the connection to the display was lost\n";

// The line on stderr when the command line named the file `path`, held by `folder`.
inline std::string fileNotFolderNote(const std::string& path, const std::string& folder) {
    return "Ombrix: " + path + " is a file; give the folder that holds it, " + folder + "\n";
}

// The line on stderr when an animation stops on the frame on show, for the error `report`.
inline std::string animationStopReport(const std::string& report) {
    return "Ombrix: the animation stops on the frame on show: " + report + "\n";
}

// Why a picture was not shown when its decode ran out of memory.
inline constexpr std::string_view kNoMemoryToDecode = "there is not enough memory to decode it";
// Why a picture was not shown when its decoder reported success but gave no pixels.
inline constexpr std::string_view kNoImageDecoded = "its decoder gave no image";

// Why a picture file of `fileBytes` is refused unread: its stated picture takes at most `maxBytes`.
inline std::string fileTooLargeForPicture(std::uint64_t fileBytes, std::uint64_t maxBytes) {
    constexpr int kMiBShift = 20;
    const auto mib = [](std::uint64_t bytes) { return std::to_string((bytes + (1 << kMiBShift) - 1) >> kMiBShift); };
    return "the file holds " + mib(fileBytes) + " MiB, more than the " + mib(maxBytes) + " MiB its picture may take";
}

// The line on stderr when the colour profile embedded in `path` cannot be used, for the reason `why`.
inline std::string damagedProfileNote(const std::string& path, const std::string& why) {
    return "Ombrix: the colour profile of " + path + " cannot be used (" + why + "); its colours are shown as stored\n";
}

// The error of a damaged picture at `path`, for the reason `why`.
inline AppError pictureError(const std::string& path, const std::string& why) {
    return titledError(ErrorNumber::kInvalidPicture, "%1 (%2)", {path, why});
}

}  // namespace ombrix
