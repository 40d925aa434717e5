#pragma once
// The viewer's texts in the user's language: the program's catalogue and, with it, Qt's own
// (the dialogs' standard buttons), both for the same locale.

#include <QLocale>

namespace ombrix {

// Puts the catalogues for `locale` in force in place of any earlier ones; returns whether the
// program has a catalogue for it. Without one nothing is put in force and every text stays
// English, Qt's own buttons included.
bool useLanguage(const QLocale& locale);

}  // namespace ombrix
