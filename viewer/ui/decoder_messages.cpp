#include "decoder_messages.h"

#include <QImageReader>
#include <QtGlobal>
#include <string_view>

namespace ombrix {

namespace {

thread_local QString lastDecoderWarning;
QtMessageHandler earlierHandler = nullptr;

constexpr std::string_view kImageReaderCategory = "qt.gui.imageio";
constexpr std::string_view kColourProfileCategory = "qt.gui.icc";

bool inCategory(const QMessageLogContext& context, std::string_view category) {
    return context.category != nullptr && std::string_view(context.category).starts_with(category);
}

// The image readers' messages stay off stderr: a warning that explains a failure reaches the
// user inside the program's own report, and one about a file that still shows says nothing
// the user can act on.
// A profile Qt cannot read leaves the colours as stored, and says nothing of the picture: its
// messages go nowhere (when profiles are honoured, the viewer notes an unusable one itself).
void keepAndPass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (inCategory(context, kColourProfileCategory) && type != QtFatalMsg) return;
    const bool fromImageReader = inCategory(context, kImageReaderCategory);
    if (!fromImageReader || type == QtFatalMsg) {
        if (earlierHandler != nullptr) earlierHandler(type, context, message);
        return;
    }
    if (type == QtWarningMsg) lastDecoderWarning = message;
}

}  // namespace

void keepDecoderMessages() {
    static const bool installed = [] {
        earlierHandler = qInstallMessageHandler(keepAndPass);
        return true;
    }();
    (void)installed;
}

void forgetDecoderMessage() { lastDecoderWarning.clear(); }

QString readerFailure(const QImageReader& reader) {
    if (reader.error() == QImageReader::UnknownError && !lastDecoderWarning.isEmpty()) return lastDecoderWarning;
    return reader.errorString();
}

}  // namespace ombrix
