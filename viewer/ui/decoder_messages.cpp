#include "decoder_messages.h"

#include <QImageReader>
#include <QtGlobal>
#include <cstring>

namespace ombrix {

namespace {

thread_local QString lastDecoderWarning;
QtMessageHandler earlierHandler = nullptr;

void keepAndPass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && context.category != nullptr &&
        std::strncmp(context.category, "qt.gui.imageio", 14) == 0)
        lastDecoderWarning = message;
    if (earlierHandler != nullptr) earlierHandler(type, context, message);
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
