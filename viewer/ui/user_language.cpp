#include "user_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ombrix {

namespace {

// Where the build embeds the compiled catalogues.
constexpr char kCatalogueFolder[] = ":/i18n";

struct InForce {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> toolkit;
};

InForce& inForce() {
    static InForce translators;
    return translators;
}

}  // namespace

bool useLanguage(const QLocale& locale) {
    InForce& now = inForce();
    for (QTranslator* old : {now.program.get(), now.toolkit.get()})
        if (old) QCoreApplication::removeTranslator(old);
    now = {};

    auto program = std::make_unique<QTranslator>();
    if (!program->load(locale, QStringLiteral("ombrix"), QStringLiteral("_"), QString::fromLatin1(kCatalogueFolder)))
        return false;
    QCoreApplication::installTranslator(program.get());
    now.program = std::move(program);
    // Only beside the program's own: a language the program lacks keeps Qt's buttons English too.
    auto toolkit = std::make_unique<QTranslator>();
    if (toolkit->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit.get());
        now.toolkit = std::move(toolkit);
    }
    return true;
}

}  // namespace ombrix
