#include "ini_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <string>

#include "ascii_text.h"

namespace ombrix {

namespace {

// Tabs and line ends are text in an INI file.
bool isControl(char byte) { return isControlCharacter(byte) && byte != '\t' && byte != '\r' && byte != '\n'; }

void requireText(const QByteArray& bytes) {
    if (std::any_of(bytes.begin(), bytes.end(), isControl)) throw IniDamage("it holds control characters");
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) throw IniDamage("it is not UTF-8 text");
}

bool isHeader(const QString& line) { return line.startsWith(u'[') && line.endsWith(u']'); }

}  // namespace

IniText IniText::parse(const QByteArray& bytes) {
    requireText(bytes);
    IniText text;
    QString group;
    qsizetype start = 0;
    for (int number = 1; start < bytes.size(); ++number) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        Line line{bytes.mid(start, next - start), {}, {}, {}, false};
        start = next;
        const QString content = QString::fromUtf8(line.raw).trimmed();
        const qsizetype equals = content.indexOf(u'=');
        if (isHeader(content)) {
            line.header = true;
            group = content.mid(1, content.size() - 2).trimmed();
        } else if (equals > 0) {
            line.key = content.left(equals).trimmed();
            line.value = content.mid(equals + 1).trimmed();
        } else if (!content.isEmpty() && !content.startsWith(u';') && !content.startsWith(u'#')) {
            throw IniDamage("line " + std::to_string(number) + " is neither a [group], a key=value nor a comment");
        }
        line.group = group;
        text.lines_.push_back(std::move(line));
    }
    return text;
}

std::optional<std::size_t> IniText::find(const QString& group, const QString& key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].group == group && lines_[i].key == key) return i;
    return std::nullopt;
}

std::optional<QString> IniText::value(const QString& group, const QString& key) const {
    const auto at = find(group, key);
    if (!at) return std::nullopt;
    return lines_[*at].value;
}

std::size_t IniText::insertionPoint(const QString& group) {
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].group == group && (lines_[i].header || !lines_[i].key.isEmpty())) after = i;
        if (after && lines_[i].group != group) break;  // only the group's first block grows
    }
    if (!after) {
        if (!lines_.empty() && !lines_.back().raw.endsWith('\n')) lines_.back().raw += '\n';
        if (!lines_.empty()) lines_.push_back({"\n", {}, {}, {}, false});
        lines_.push_back({"[" + group.toUtf8() + "]\n", group, {}, {}, true});
        return lines_.size();
    }
    if (!lines_[*after].raw.endsWith('\n')) lines_[*after].raw += '\n';
    return *after + 1;
}

void IniText::setValues(const QString& group, const KeyTexts& texts) {
    for (const auto& [key, text] : texts) {
        Line line{key.toUtf8() + '=' + text.toUtf8() + '\n', group, key, text, false};
        if (const auto at = find(group, key)) {
            const QByteArray& old = lines_[*at].raw;
            line.raw.chop(1);
            line.raw += old.endsWith("\r\n") ? "\r\n" : old.endsWith('\n') ? "\n" : "";
            lines_[*at] = std::move(line);
        } else {
            const auto before = static_cast<std::ptrdiff_t>(insertionPoint(group));
            lines_.insert(lines_.begin() + before, std::move(line));
        }
    }
}

QByteArray IniText::bytes() const {
    QByteArray all;
    for (const Line& line : lines_) all += line.raw;
    return all;
}

}  // namespace ombrix
