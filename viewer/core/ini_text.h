#pragma once
// The text of an INI file: finding a key's value in a group, and setting keys of one group
// while every other line stays as it was, byte for byte.

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ombrix {

// Why a text is no INI file (e.g. "line 3 is neither ...").
class IniDamage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using KeyTexts = std::vector<std::pair<QString, QString>>;

class IniText {
public:
    // Throws IniDamage unless `bytes` is UTF-8 without control characters in which every
    // line is blank, a comment (";" or "#"), a "[group]" or a "key=value".
    static IniText parse(const QByteArray& bytes);

    // The first value of `key` in `group`, blanks around it removed; nullopt when absent.
    std::optional<QString> value(const QString& group, const QString& key) const;

    // Replaces the first line of each key in `group`; a missing key goes after the group's
    // last key, a missing group at the end. Texts must not hold line breaks.
    void setValues(const QString& group, const KeyTexts& texts);

    QByteArray bytes() const;

private:
    struct Line {
        QByteArray raw;  // with its line break, if it had one
        QString group;   // the group the line belongs to (for a header: its own)
        QString key;     // empty unless the line is "key=value"
        QString value;
        bool header = false;
    };

    std::optional<std::size_t> find(const QString& group, const QString& key) const;
    std::size_t insertionPoint(const QString& group);

    std::vector<Line> lines_;
};

}  // namespace ombrix
