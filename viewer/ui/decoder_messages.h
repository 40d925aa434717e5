#pragma once
// The image readers' own words for a failure: Qt's readers often say why a file failed only
// in a warning, while the reader itself reports an unknown error.

#include <QString>

class QImageReader;

namespace ombrix {

// From now on the last warning of Qt's image readers is kept for the thread that gave it and
// their messages go no further; every other message still reaches the handler installed before.
void keepDecoderMessages();

// Forgets this thread's kept warning, before a reader starts.
void forgetDecoderMessage();

// Why `reader` failed: its own error text, or the warning its decoder gave on this thread
// when the reader knows no more than that the error is unknown.
QString readerFailure(const QImageReader& reader);

}  // namespace ombrix
