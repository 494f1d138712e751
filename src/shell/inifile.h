#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

namespace vx {

// The settings file's INI dialect, kept exactly as the classic profile functions keep it: no
// library preserves its update rule (in-place replace, key at the end of its section, section at
// the end of the file, every other byte untouched), so this small module does it by hand.
// It works on the text in memory; reading and writing files is SettingsFile's job.
class IniText {
public:
    IniText() = default;
    explicit IniText(const QByteArray &text);

    // The raw value of a key, blanks around it removed; nothing for a missing section or key.
    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;
    // Writes one key by the update rule.
    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);

    QByteArray text() const;

    // Value rules shared by every reader of the file.
    static std::optional<qint32> parseInt(const QByteArray &value);
    qint32 readInt(const QByteArray &section, const QByteArray &key, qint32 fallback) const;
    bool readBool(const QByteArray &section, const QByteArray &key, bool fallback) const;
    QByteArray readString(const QByteArray &section, const QByteArray &key,
                          const QByteArray &fallback) const;

private:
    struct Line {
        QByteArray body; // without its line end
        QByteArray end;  // "\r\n", "\n", "\r" or empty for a last line without one
    };
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        QByteArray name; // section or key name, trimmed
        QByteArray value;
        qsizetype valueStart = 0; // where the value's text begins in the body
    };
    static Parsed parse(const QByteArray &body);
    // Index of the first header of that section, or -1.
    qsizetype findSection(const QByteArray &section) const;
    QByteArray newLineEnd() const;

    std::vector<Line> lines_;
};

} // namespace vx
