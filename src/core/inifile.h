// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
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

    // The value of a key as the profile functions read it: blanks around it removed, then one
    // pair of equal quotes around it (" or '); nothing for a missing section or key.
    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;
    // Writes one key by the update rule.
    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);

    QByteArray text() const;

    // Reads a file of any size a chunk at a time and keeps only what lookups can see: the first
    // section of each name (of the first few thousand names) with its lines. Every lookup gives
    // what it gives on the whole text, without holding a huge file in memory. For lookups only:
    // a write needs the whole text.
    static IniText forLookups(QIODevice &in, qsizetype chunkSize = 1 << 20);

    // Value rules shared by every reader of the file.
    static std::optional<qint32> parseInt(const QByteArray &value);
    qint32 readInt(const QByteArray &section, const QByteArray &key, qint32 fallback) const;
    bool readBool(const QByteArray &section, const QByteArray &key, bool fallback) const;
    QByteArray readString(const QByteArray &section, const QByteArray &key,
                          const QByteArray &fallback) const;

private:
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        QByteArrayView name;      // section or key name, trimmed
        qsizetype valueStart = 0; // where the value's text begins in the body
        qsizetype valueEnd = 0;   // and where it ends, blanks removed
    };
    static Parsed parse(QByteArrayView body);
    // Whether a line is a section header; if so, its name folded to lower case into `name`.
    static bool foldedHeader(QByteArrayView body, QByteArray &name);
    // Where the body of the first section of that name starts (the line after its header).
    std::optional<qsizetype> sectionBody(const QByteArray &section) const;
    // Replaces `length` bytes at `pos`, keeping the index of section positions in step.
    void splice(qsizetype pos, qsizetype length, const QByteArray &with);
    QByteArray newLineEnd() const;

    // The whole file as it stands: reading a file costs no copy and no split, and a write edits
    // only the bytes it must. A huge file of foreign lines stays cheap to look up in: one fast
    // pass finds the sections, and a section's keys are read once.
    QByteArray text_;
    qsizetype start_ = 0; // where the first line starts, after a byte-order mark
    mutable QHash<QByteArray, qsizetype> sections_; // lower-case name -> body start, or -1
    // Every header before this offset is in the index (unless the index is full).
    mutable qsizetype indexedTo_ = 0;
    mutable bool indexFull_ = false;
    static constexpr qsizetype kIndexBound = 4096;
    void forgetSections();
    mutable QHash<qsizetype, QHash<QByteArray, QByteArray>> keys_; // body start -> key -> value
};

} // namespace vx
