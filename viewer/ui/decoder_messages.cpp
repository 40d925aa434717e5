#include "decoder_messages.h"

#include <QImageReader>
#include <QtGlobal>
#include <string_view>

namespace ombrix {

namespace {

thread_local QString lastDecoderWarning;
QtMessageHandler earlierHandler = nullptr;

constexpr std::string_view kImageReaderCategory = "qt.gui.imageio";

// The image readers' messages stay off stderr: a warning that explains a failure reaches the
// user inside the program's own report, and one about a file that still shows says nothing
// the user can act on.
void keepAndPass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool fromImageReader = context.category != nullptr &&
                                 std::string_view(context.category).starts_with(kImageReaderCategory);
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
