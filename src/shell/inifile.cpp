#include "shell/inifile.h"

#include <limits>

namespace vx {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(QByteArrayView v) {
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    return v.sliced(b, e - b).toByteArray();
}

bool sameName(const QByteArray &a, const QByteArray &b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniText::IniText(const QByteArray &text) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && text[i] != '\n' && text[i] != '\r')
            ++i;
        Line line{text.sliced(start, i - start), {}};
        if (i < n) {
            const qsizetype endLen = (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            line.end = text.sliced(i, endLen);
            i += endLen;
        }
        lines_.push_back(std::move(line));
        start = i;
    }
}

IniText::Parsed IniText::parse(const QByteArray &body) {
    Parsed p;
    qsizetype i = 0;
    while (i < body.size() && isBlank(body[i]))
        ++i;
    if (i == body.size() || body[i] == ';')
        return p;
    if (body[i] == '[') {
        const qsizetype close = body.indexOf(']', i + 1);
        p.kind = Kind::Section;
        p.name = trimBlanks(
            QByteArrayView(body).sliced(i + 1, (close < 0 ? body.size() : close) - (i + 1)));
        return p;
    }
    const qsizetype eq = body.indexOf('=', i);
    if (eq < 0)
        return p;
    p.name = trimBlanks(QByteArrayView(body).sliced(i, eq - i));
    if (p.name.isEmpty())
        return p;
    p.kind = Kind::Key;
    qsizetype v = eq + 1;
    while (v < body.size() && isBlank(body[v]))
        ++v;
    p.valueStart = v;
    p.value = trimBlanks(QByteArrayView(body).sliced(v));
    return p;
}

qsizetype IniText::findSection(const QByteArray &section) const {
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        const Parsed p = parse(lines_[i].body);
        if (p.kind == Kind::Section && sameName(p.name, section))
            return i;
    }
    return -1;
}

std::optional<QByteArray> IniText::value(const QByteArray &section, const QByteArray &key) const {
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    for (qsizetype i = header + 1; i < qsizetype(lines_.size()); ++i) {
        const Parsed p = parse(lines_[i].body);
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key && sameName(p.name, key))
            return p.value;
    }
    return std::nullopt;
}

QByteArray IniText::newLineEnd() const {
    for (const Line &l : lines_)
        if (!l.end.isEmpty())
            return l.end;
    return "\n";
}

void IniText::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value) {
    const QByteArray eol = newLineEnd();
    // Whatever the write, the file then ends with a line end.
    if (!lines_.empty() && lines_.back().end.isEmpty())
        lines_.back().end = eol;
    const qsizetype header = findSection(section);
    if (header < 0) {
        lines_.push_back({'[' + section + ']', eol});
        lines_.push_back({key + '=' + value, eol});
        return;
    }
    qsizetype insertAt = header + 1;
    for (qsizetype i = header + 1; i < qsizetype(lines_.size()); ++i) {
        const Parsed p = parse(lines_[i].body);
        if (p.kind == Kind::Section)
            break;
        if (p.kind != Kind::Key)
            continue;
        if (sameName(p.name, key)) {
            // Keep the key's own spelling and whatever stands before its value.
            lines_[i].body = lines_[i].body.left(p.valueStart) + value;
            return;
        }
        insertAt = i + 1;
    }
    // A lone CR before a blank LF line would read back as one CRLF and swallow the blank line;
    // the end of the line above never does, since the file kept the two apart.
    const bool joinsNext = eol == "\r" && insertAt < qsizetype(lines_.size()) &&
                           lines_[insertAt].body.isEmpty() && lines_[insertAt].end == "\n";
    lines_.insert(lines_.begin() + insertAt,
                  Line{key + '=' + value, joinsNext ? lines_[insertAt - 1].end : eol});
}

QByteArray IniText::text() const {
    QByteArray out;
    for (const Line &l : lines_) {
        out += l.body;
        out += l.end;
    }
    return out;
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
