// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/inifile.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <limits>

namespace vx {

namespace {

// Some editors on Windows start a UTF-8 file with a byte-order mark: it is no part of the first
// line, and it stays where it is when the file is written.
constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Names match without regard to ASCII letter case, as QByteArray's case-blind comparison does.
QByteArray folded(QByteArrayView name) {
    return name.toByteArray().toLower();
}

// Hand-edited files and other tools put quotes around values; the profile functions drop one
// pair of equal ones.
QByteArrayView unquoted(QByteArrayView value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// One line as offsets into the text: the body, then its line end up to `next`.
struct LineSpan {
    qsizetype start, bodyEnd, next;
};

// Walks a text line by line. The next CR and the next LF are found with memchr and remembered,
// so a pass stays linear and fast however long or however many the lines are.
class Lines {
public:
    explicit Lines(const QByteArray &text) : p_(text.constData()), n_(text.size()) {}

    LineSpan at(qsizetype start) {
        if (nextCr_ < start)
            nextCr_ = find('\r', start);
        if (nextLf_ < start)
            nextLf_ = find('\n', start);
        const qsizetype i = std::min(nextCr_, nextLf_);
        qsizetype next = i;
        if (i < n_)
            next += (p_[i] == '\r' && i + 1 < n_ && p_[i + 1] == '\n') ? 2 : 1;
        return {start, i, next};
    }
    QByteArrayView body(const LineSpan &line) const {
        return QByteArrayView(p_ + line.start, line.bodyEnd - line.start);
    }

private:
    qsizetype find(char c, qsizetype from) const {
        const void *hit = std::memchr(p_ + from, c, size_t(n_ - from));
        return hit ? static_cast<const char *>(hit) - p_ : n_;
    }

    const char *p_;
    qsizetype n_;
    qsizetype nextCr_ = -1, nextLf_ = -1;
};

} // namespace

IniText::IniText(const QByteArray &text)
    : text_(text), start_(text.startsWith(kByteOrderMark) ? kByteOrderMark.size() : 0),
      indexedTo_(start_) {}

IniText::Parsed IniText::parse(QByteArrayView body) {
    Parsed p;
    const qsizetype n = body.size();
    auto trimmedEnd = [&](qsizetype from, qsizetype to) {
        while (to > from && isBlank(body[to - 1]))
            --to;
        return to;
    };
    auto skipBlanks = [&](qsizetype from, qsizetype to) {
        while (from < to && isBlank(body[from]))
            ++from;
        return from;
    };
    const qsizetype i = skipBlanks(0, n);
    if (i == n || body[i] == ';')
        return p;
    if (body[i] == '[') {
        qsizetype close = body.sliced(i + 1).indexOf(']');
        close = close < 0 ? n : i + 1 + close;
        const qsizetype b = skipBlanks(i + 1, close);
        p.kind = Kind::Section;
        p.name = body.sliced(b, trimmedEnd(b, close) - b);
        return p;
    }
    qsizetype eq = body.sliced(i).indexOf('=');
    if (eq < 0)
        return p;
    eq += i;
    const qsizetype nameEnd = trimmedEnd(i, eq);
    if (nameEnd == i)
        return p;
    p.kind = Kind::Key;
    p.name = body.sliced(i, nameEnd - i);
    p.valueStart = skipBlanks(eq + 1, n);
    p.valueEnd = trimmedEnd(p.valueStart, n);
    return p;
}

bool IniText::foldedHeader(QByteArrayView body, QByteArray &name) {
    // A quick look at the first character first: most lines of a huge file are no header.
    qsizetype i = 0;
    while (i < body.size() && isBlank(body[i]))
        ++i;
    if (i == body.size() || body[i] != '[')
        return false;
    // Into the caller's buffer, so a pass over a million headers allocates nothing per line.
    const QByteArrayView found = parse(body).name;
    name.resize(found.size());
    for (qsizetype k = 0; k < found.size(); ++k) {
        const char c = found[k];
        name[k] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    return true;
}

IniText IniText::forLookups(QIODevice &in, qsizetype chunkSize) {
    QByteArray kept;
    QSet<QByteArray> seen;
    QByteArray header;
    bool keeping = false;
    auto takeLine = [&](QByteArrayView body) {
        if (!foldedHeader(body, header)) {
            if (keeping) {
                kept += body;
                kept += '\n';
            }
            return;
        }
        // Every header ends the section above it, so the kept sections need no other marks.
        keeping = !seen.contains(header) && seen.size() < kIndexBound;
        if (keeping) {
            seen.insert(header);
            kept += body;
            kept += '\n';
        }
    };

    // A line is taken once its end has been read. A CR at a chunk's end may be the first half
    // of a CR LF pair; taking it as a line end adds an empty line, which no lookup sees.
    QByteArray buffer;
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    bool atStart = true;
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        const bool atEnd = got <= 0;
        if (!atEnd)
            buffer.append(chunk.constData(), got);
        if (atStart) {
            if (buffer.size() < kByteOrderMark.size() && !atEnd)
                continue;
            if (buffer.startsWith(kByteOrderMark))
                buffer.remove(0, kByteOrderMark.size());
            atStart = false;
        }
        Lines lines(buffer);
        qsizetype pos = 0;
        while (pos < buffer.size()) {
            const LineSpan line = lines.at(pos);
            if (line.bodyEnd == buffer.size() && !atEnd)
                break;
            takeLine(lines.body(line));
            pos = line.next;
        }
        buffer.remove(0, pos);
        if (atEnd)
            break;
    }
    return IniText(kept);
}

std::optional<qsizetype> IniText::sectionBody(const QByteArray &section) const {
    const QByteArray name = folded(section);
    auto it = sections_.constFind(name);
    if (it == sections_.constEnd()) {
        // One pass remembers the first header of every name, so the program's twenty-odd
        // sections cost one walk over a huge file, not one each. A file of countless different
        // names stops the index at a bound; past it, a name is looked for by a pass of its own.
        qsizetype found = -1;
        Lines lines(text_);
        QByteArray header;
        for (qsizetype pos = indexedTo_; pos < text_.size();) {
            const LineSpan line = lines.at(pos);
            const QByteArrayView body = lines.body(line);
            pos = line.next;
            if (foldedHeader(body, header)) {
                if (indexFull_) {
                    if (header == name) {
                        found = line.next;
                        break;
                    }
                    continue;
                }
                if (!sections_.contains(header))
                    sections_.insert(header, line.next);
                if (sections_.size() >= kIndexBound) {
                    indexFull_ = true;
                    if (const auto known = sections_.constFind(name);
                        known != sections_.constEnd()) {
                        found = *known;
                        break;
                    }
                }
            }
            if (!indexFull_)
                indexedTo_ = pos;
        }
        if (!indexFull_)
            found = sections_.value(name, -1);
        it = sections_.insert(name, found);
    }
    if (*it < 0)
        return std::nullopt;
    return *it;
}

void IniText::forgetSections() {
    sections_.clear();
    indexedTo_ = start_;
    indexFull_ = false;
}

std::optional<QByteArray> IniText::value(const QByteArray &section, const QByteArray &key) const {
    const auto body = sectionBody(section);
    if (!body)
        return std::nullopt;
    auto keys = keys_.find(*body);
    if (keys == keys_.end()) {
        // The section's keys, the first of each name, read once.
        QHash<QByteArray, QByteArray> found;
        Lines lines(text_);
        for (qsizetype pos = *body; pos < text_.size();) {
            const LineSpan line = lines.at(pos);
            const QByteArrayView lineBody = lines.body(line);
            const Parsed p = parse(lineBody);
            if (p.kind == Kind::Section)
                break;
            if (p.kind == Kind::Key) {
                const QByteArray name = folded(p.name);
                if (!found.contains(name))
                    found.insert(name,
                                 unquoted(lineBody.sliced(p.valueStart, p.valueEnd - p.valueStart))
                                     .toByteArray());
            }
            pos = line.next;
        }
        keys = keys_.insert(*body, std::move(found));
    }
    const auto it = keys->constFind(folded(key));
    if (it == keys->constEnd())
        return std::nullopt;
    return *it;
}

QByteArray IniText::newLineEnd() const {
    Lines lines(text_);
    const LineSpan first = lines.at(0);
    if (first.bodyEnd == text_.size())
        return "\n";
    return text_.sliced(first.bodyEnd, first.next - first.bodyEnd);
}

void IniText::splice(qsizetype pos, qsizetype length, const QByteArray &with) {
    text_.replace(pos, length, with);
    // Section bodies behind the change move with it; the keys are read again when asked for.
    const qsizetype shift = with.size() - length;
    if (shift != 0) {
        for (qsizetype &start : sections_)
            if (start > pos) // a remembered miss is -1 and stays
                start += shift;
        if (indexedTo_ > pos)
            indexedTo_ += shift;
    }
    keys_.clear();
}

void IniText::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value) {
    const QByteArray eol = newLineEnd();
    // Whatever the write, the file then ends with a line end.
    if (text_.size() > start_ && text_.back() != '\n' && text_.back() != '\r') {
        text_ += eol;
        forgetSections(); // a header on the last line now has a body start
        keys_.clear();
    }
    const auto body = sectionBody(section);
    if (!body) {
        const qsizetype headerAt = text_.size();
        splice(headerAt, 0, '[' + section + ']' + eol + key + '=' + value + eol);
        sections_.insert(folded(section), headerAt + section.size() + 2 + eol.size());
        return;
    }
    qsizetype insertAt = *body;
    // The line end of the line above the insertion point: at first the header's own.
    QByteArray endAbove = text_.sliced(*body - 1, 1);
    if (endAbove == "\n" && *body >= 2 && text_[*body - 2] == '\r')
        endAbove = "\r\n";
    Lines lines(text_);
    for (qsizetype pos = *body; pos < text_.size();) {
        const LineSpan line = lines.at(pos);
        const Parsed p = parse(lines.body(line));
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key) {
            if (p.name.compare(key, Qt::CaseInsensitive) == 0) {
                // Keep the key's own spelling and whatever stands before its value.
                splice(line.start + p.valueStart, line.bodyEnd - line.start - p.valueStart, value);
                return;
            }
            insertAt = line.next;
            endAbove = text_.sliced(line.bodyEnd, line.next - line.bodyEnd);
        }
        pos = line.next;
    }
    // A lone CR before a blank LF line would read back as one CRLF and swallow the blank line;
    // the end of the line above never does, since the file kept the two apart.
    const bool joinsNext = eol == "\r" && insertAt < text_.size() && text_[insertAt] == '\n';
    splice(insertAt, 0, key + '=' + value + (joinsNext ? endAbove : eol));
}

QByteArray IniText::text() const {
    return text_;
}

std::optional<qint32> IniText::parseInt(const QByteArray &value) {
    QByteArrayView v(value);
    auto hex = [](QByteArrayView digits) -> std::optional<qint32> {
        if (digits.isEmpty())
            return std::nullopt;
        quint64 n = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return std::nullopt;
            n = n * 16 + d;
            if (n > 0xFFFFFFFFull)
                return std::nullopt;
        }
        return qint32(quint32(n));
    };
    if (v.startsWith("0x") || v.startsWith("0X"))
        return hex(v.sliced(2));
    if (v.startsWith('$'))
        return hex(v.sliced(1));
    bool negative = false;
    if (!v.isEmpty() && (v[0] == '+' || v[0] == '-')) {
        negative = v[0] == '-';
        v = v.sliced(1);
    }
    if (v.isEmpty())
        return std::nullopt;
    qint64 n = 0;
    for (char c : v) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
        if (n > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        return std::nullopt;
    return qint32(n);
}

qint32 IniText::readInt(const QByteArray &section, const QByteArray &key, qint32 fallback) const {
    const auto raw = value(section, key);
    if (!raw)
        return fallback;
    return parseInt(*raw).value_or(fallback);
}

bool IniText::readBool(const QByteArray &section, const QByteArray &key, bool fallback) const {
    return readInt(section, key, fallback ? 1 : 0) != 0;
}

QByteArray IniText::readString(const QByteArray &section, const QByteArray &key,
                               const QByteArray &fallback) const {
    return value(section, key).value_or(fallback);
}

} // namespace vx
