// The core's fixed texts as lupdate reads them into the catalogues: the core is plain C++ and
// cannot mark its own texts. Each entry is the core's English text exactly, so that the lookup
// in shownText finds it.

#include <QtGlobal>

#include "shown_text.h"

namespace ombrix {

namespace {

const char* const kCoreTexts[] = {
    // Prompts and messages.
    QT_TRANSLATE_NOOP("ombrix", "&Select a directory:"),
    QT_TRANSLATE_NOOP("ombrix", "No pictures found in this directory!"),
    // What screen readers call the bar's buttons.
    QT_TRANSLATE_NOOP("ombrix", "Previous"),
    QT_TRANSLATE_NOOP("ombrix", "Pause"),
    QT_TRANSLATE_NOOP("ombrix", "Resume"),
    QT_TRANSLATE_NOOP("ombrix", "Next"),
    QT_TRANSLATE_NOOP("ombrix", "Options"),
    QT_TRANSLATE_NOOP("ombrix", "Exit"),
    // The options dialog's delay label, with a plural form per count.
    QT_TRANSLATE_N_NOOP("ombrix", "&Delay: %1 seconds"),
    QT_TRANSLATE_N_NOOP("ombrix", "Reading folder… %1 files"),
    // The extras dialog.
    QT_TRANSLATE_NOOP("ombrix", "Ombrix Extras"),
    QT_TRANSLATE_NOOP("ombrix", "&All formats"),
    QT_TRANSLATE_NOOP("ombrix", "Also PNG, WebP and TIFF pictures and MP4, MKV, WebM, MOV, M4V and OGV movies; animations play."),
    QT_TRANSLATE_NOOP("ombrix", "&Shuffle"),
    QT_TRANSLATE_NOOP("ombrix", "A random order, new each run."),
    QT_TRANSLATE_NOOP("ombrix", "Su&bfolders"),
    QT_TRANSLATE_NOOP("ombrix", "Also the pictures and movies in every subfolder."),
    QT_TRANSLATE_NOOP("ombrix", "S&kip damaged files"),
    QT_TRANSLATE_NOOP("ombrix", "A damaged picture or movie is passed over, its report on stderr instead of a message box."),
    QT_TRANSLATE_NOOP("ombrix", "Show the file &name"),
    QT_TRANSLATE_NOOP("ombrix", "The file's name and its place in the list beside the bar."),
    QT_TRANSLATE_NOOP("ombrix", "Colour &profiles"),
    QT_TRANSLATE_NOOP("ombrix", "A picture with an embedded colour profile is shown in the screen's sRGB colours."),
    QT_TRANSLATE_NOOP("ombrix", "&Monitor:"),
    QT_TRANSLATE_NOOP("ombrix", "The screen the show takes."),
    QT_TRANSLATE_NOOP("ombrix", "Primary screen"),
    QT_TRANSLATE_NOOP("ombrix", "Screen under the pointer"),
    QT_TRANSLATE_NOOP("ombrix", "Screen %1"),
    QT_TRANSLATE_NOOP("ombrix", "&Fade:"),
    QT_TRANSLATE_NOOP("ombrix", "The time over which one picture fades into the next; 0 cuts."),
    QT_TRANSLATE_NOOP("ombrix", " ms"),
    QT_TRANSLATE_NOOP("ombrix", "&OK"),
    QT_TRANSLATE_NOOP("ombrix", "&Cancel"),
    // The frame of every error report and the titles of the error numbers.
    QT_TRANSLATE_NOOP("ombrix", "Error %1: %2"),
    QT_TRANSLATE_NOOP("ombrix", "%1: %2"),
    QT_TRANSLATE_NOOP("ombrix", "Invalid procedure call or argument"),
    QT_TRANSLATE_NOOP("ombrix", "Overflow"),
    QT_TRANSLATE_NOOP("ombrix", "Out of memory"),
    QT_TRANSLATE_NOOP("ombrix", "Type mismatch"),
    QT_TRANSLATE_NOOP("ombrix", "File not found"),
    QT_TRANSLATE_NOOP("ombrix", "Permission denied"),
    QT_TRANSLATE_NOOP("ombrix", "Path/File access error"),
    QT_TRANSLATE_NOOP("ombrix", "Invalid picture"),
    // The errors' wordings.
    QT_TRANSLATE_NOOP("ombrix", "Cannot play movie: %1 (%2)"),
    QT_TRANSLATE_NOOP("ombrix", "Cannot open %1 (%2)"),
    QT_TRANSLATE_NOOP("ombrix", "cannot use the single-instance lock %1 (%2)"),
    QT_TRANSLATE_NOOP("ombrix", "cannot read settings file %1 (%2)"),
    QT_TRANSLATE_NOOP("ombrix", "cannot write settings file %1 (%2)"),
    QT_TRANSLATE_NOOP("ombrix", "Cannot delete settings file %1 (%2)"),
    QT_TRANSLATE_NOOP("ombrix", "setting %1 holds \"%2\", beyond a 32-bit integer"),
    QT_TRANSLATE_NOOP("ombrix", "setting %1 holds \"%2\", not a whole number"),
    // Fixed reasons given as an error's argument.
    QT_TRANSLATE_NOOP("ombrix", "there is not enough memory to decode it"),
    QT_TRANSLATE_NOOP("ombrix", "the decode gave no picture"),
    QT_TRANSLATE_NOOP("ombrix", "not a regular file"),
    QT_TRANSLATE_NOOP("ombrix", "it does not hold the kind of movie its name says"),
    QT_TRANSLATE_NOOP("ombrix", "not a folder"),
    QT_TRANSLATE_NOOP("ombrix", "owned by another user"),
    QT_TRANSLATE_NOOP("ombrix", "others may enter it; its mode must be 0700"),
};

}  // namespace

std::span<const char* const> listedCoreTexts() { return kCoreTexts; }

}  // namespace ombrix
