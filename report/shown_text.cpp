/*
 * Turns the core's fixed English texts into what the user reads. translated() looks each one up
 * under the core context, and filled() replaces %1..%9 in a single left-to-right scan, so text
 * already inserted is never scanned again. shownPattern translates the pattern and each argument
 * before filling it. shownCount hands the count to the lookup so a plural form can be chosen.
 * shownError puts the optional title pattern inside the error report pattern, together with the
 * error's number.
 */
#include "shown_text.h"

#include <QCoreApplication>
#include <QList>

namespace ombrix {

namespace {

// translate() wants a terminated text; a view need not be one.
QString translated(std::string_view english, int count = -1) {
    const std::string source(english);
    return QCoreApplication::translate(kCoreTextContext, source.c_str(), nullptr, count);
}

// One pass, as fillPattern does it, so that a path holding "%2" stays as it is.
QString filled(const QString& pattern, const QList<QString>& values) {
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // At the last character next is a null QChar, so a trailing lone % is copied as it is.
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (pattern[i] == QLatin1Char('%') && next >= QLatin1Char('1') && next <= QLatin1Char('9')) {
            // %1 maps to index 0, so with values {"a","b"} the pattern "%2-%1" gives "b-a". A %3
            // that has no value falls through and stays literally.
            const qsizetype index = next.unicode() - u'1';
            if (index < values.size()) {
                text += values[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace

QString shownText(std::string_view english) {
    // An empty text skips the catalogue lookup and gives an empty string.
    if (english.empty()) return {};
    return translated(english);
}

QString shownPattern(std::string_view pattern, const std::vector<std::string>& arguments) {
    QList<QString> values;
    values.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& argument : arguments) values.push_back(shownText(argument));
    return filled(shownText(pattern), values);
}

QString shownCount(std::string_view pattern, int count) {
    return filled(translated(pattern, count), {QString::number(count)});
}

QString shownError(const AppError& error) {
    const ErrorWording& wording = error.wording();
    QString description = shownPattern(wording.pattern, wording.arguments);
    // With a title, the description becomes the title pattern filled with the translated title
    // (%1) and the description (%2).
    if (!wording.title.empty()) description = filled(shownText(kTitledPattern), {shownText(wording.title), description});
    return filled(shownText(kErrorReportPattern), {QString::number(error.number()), description});
}

}  // namespace ombrix
