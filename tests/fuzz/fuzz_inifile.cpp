// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a settings file, then a sequence of reads and writes chosen by the input.
// Reads must agree with a second, independent reading of the same rules; after every write the
// key reads back what was written and every other line of the text is as it was.
//
// Input layout (FuzzedDataProvider): the last byte or two give the length of the file text, which
// is taken from the front; the operations are then drawn from the bytes that remain.
#include "core/inifile.h"

#include <QBuffer>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const std::string &detail = {}) {
    // The text may hold NUL bytes: written whole, not as a C string.
    std::fprintf(stderr, "fuzz_inifile: %s\n", what);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fputc('\n', stderr);
    // Aborting is what makes the fuzzer treat the input as a failure and keep it; a plain return
    // would let the run go on.
    std::abort();
}

std::string str(const QByteArray &b) {
    // The length is passed along, here and in bytes(), so that a NUL in the middle does not cut
    // the text short.
    return std::string(b.constData(), size_t(b.size()));
}

QByteArray bytes(const std::string &s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// ---- The reference reading, written apart from the module under test. ----

struct RefLine {
    // The end is "\n", "\r" or "\r\n", or empty for a last line that has none. Body and end put
    // together give back the text after the byte-order mark.
    std::string body, end;
};

const std::string kByteOrderMark = "\xEF\xBB\xBF";

bool startsWithMark(const std::string &t) {
    // A text shorter than the mark compares as unequal, so it needs no length check first.
    return t.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
}

// A byte-order mark at the start is no part of the first line.
std::vector<RefLine> splitLines(const std::string &t) {
    std::vector<RefLine> out;
    RefLine cur;
    for (size_t i = startsWithMark(t) ? kByteOrderMark.size() : 0; i < t.size(); ++i) {
        const char c = t[i];
        // A carriage return with a newline after it is one line end, not two, so the newline is
        // skipped as well. Either of them alone also ends a line.
        if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            cur.end = "\r\n";
            ++i;
        } else if (c == '\r' || c == '\n') {
            cur.end = std::string(1, c);
        } else {
            cur.body += c;
            continue;
        }
        out.push_back(std::move(cur));
        // A moved-from string has no promised content, so the line is emptied before the next one
        // is gathered.
        cur = {};
    }
    // A text that ends with a line end gives no extra empty line: "a" and a newline make one line,
    // and an empty text makes none.
    if (!cur.body.empty())
        out.push_back(std::move(cur));
    return out;
}

bool blank(char c) {
    // Other control bytes, NUL among them, count as content and are not trimmed.
    return c == ' ' || c == '\t';
}

std::string trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool sameAscii(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds A to Z alone, whatever the locale; bytes from 0x80 up have to match exactly.
        auto low = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); };
        if (low(a[i]) != low(b[i]))
            return false;
    }
    return true;
}

// A header's name, if the line is a header.
std::optional<std::string> headerName(const std::string &body) {
    const std::string t = trim(body);
    if (t.empty() || t[0] != '[')
        return std::nullopt;
    // The name ends at the first closing bracket and whatever follows is ignored: in "[A]x" the
    // bracket is at 2, so one character is taken, "A". Without a closing bracket the rest of the
    // line is the name.
    const size_t close = t.find(']');
    return trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

struct RefKey {
    std::string name, value;
};

std::optional<RefKey> keyLine(const std::string &body) {
    const std::string t = trim(body);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return std::nullopt;
    // The first equals sign splits the line, so "a=b=c" is the key "a" with the value "b=c". A
    // line such as "=1" has an empty name and is no key line.
    const size_t eq = t.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    RefKey k{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
    if (k.name.empty())
        return std::nullopt;
    return k;
}

// What a read gives for a value as the file holds it: one pair of equal quotes goes.
std::string unquote(const std::string &v) {
    // A single quote mark alone is too short to be a pair and stays. Just the outer pair goes, so
    // quotes inside it are kept.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Found {
    // The value as it stands in the file, quotes included: checkWrite() needs it so, while
    // checkRead() takes the quotes off itself. The line is an index into the vector that was
    // searched.
    std::string value;
    size_t line;
};

std::optional<Found> refValue(const std::vector<RefLine> &lines, const std::string &section,
                              const std::string &key) {
    size_t i = 0;
    while (i < lines.size()) {
        // The first header with the right name decides, and i is left on the line after it. A
        // later section of the same name is not looked into, and key lines before the first header
        // belong to no section.
        const auto h = headerName(lines[i++].body);
        if (h && sameAscii(*h, section))
            break;
        if (i == lines.size())
            return std::nullopt;
    }
    for (; i < lines.size(); ++i) {
        if (headerName(lines[i].body))
            break;
        const auto k = keyLine(lines[i].body);
        // Of two lines with the same key, the first wins.
        if (k && sameAscii(k->name, key))
            return Found{k->value, i};
    }
    return std::nullopt;
}

std::optional<int32_t> refInt(const std::string &v) {
    auto hexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    auto decDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string hex;
    if (v.rfind("0x", 0) == 0 || v.rfind("0X", 0) == 0)
        hex = v.substr(2);
    else if (!v.empty() && v[0] == '$')
        hex = v.substr(1);
    else {
        // A sign belongs to decimal numbers alone: "-0x1F" comes here because it does not start
        // with "0x", and then fails at the "x".
        size_t p = (!v.empty() && (v[0] == '+' || v[0] == '-')) ? 1 : 0;
        std::string digits = v.substr(p);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), decDigit))
            return std::nullopt;
        // Leading zeros must not count towards the length limit below. For all zeros the search
        // gives npos, which min() turns into the whole length, so nothing is left and the number
        // is 0.
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        // Ten digits are enough for the 32-bit range and always fit a long long, so stoll() cannot
        // throw.
        if (digits.size() > 10)
            return std::nullopt;
        long long n = digits.empty() ? 0 : std::stoll(digits);
        if (v[0] == '-')
            n = -n;
        // The negative side reaches one further: -2147483648 is accepted and 2147483648 is not.
        if (n < INT32_MIN || n > INT32_MAX)
            return std::nullopt;
        return int32_t(n);
    }
    if (hex.empty() || !std::all_of(hex.begin(), hex.end(), hexDigit))
        return std::nullopt;
    hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size()));
    if (hex.size() > 8)
        return std::nullopt;
    const unsigned long n = hex.empty() ? 0 : std::stoul(hex, nullptr, 16);
    // Hexadecimal gives the 32 bits as they are, not a range check on the value: "0xFFFFFFFF" is
    // -1, while "$10" is 16.
    return int32_t(uint32_t(n));
}

// ---- Names and values the operations use. ----

// Names the program itself writes cannot break a line's kind; only those are checked by the rule.
bool goodSection(const std::string &s) {
    // A closing bracket would end the name early, a line end would split the header, and blanks at
    // the edges would be trimmed on reading, so such a name could not read back as written.
    return !s.empty() && s.find_first_of("]\r\n") == std::string::npos && !blank(s.front()) &&
           !blank(s.back());
}

bool goodKey(const std::string &k) {
    // An equals sign would move the split between name and value, and a leading semicolon or
    // bracket would make the line a comment or a header.
    return !k.empty() && k.find_first_of("=\r\n") == std::string::npos && !blank(k.front()) &&
           !blank(k.back()) && k.front() != ';' && k.front() != '[';
}

bool goodValue(const std::string &v) {
    // Quotes are allowed here, so a later read may give the value without them. An empty value is
    // fine too.
    return v.find_first_of("\r\n") == std::string::npos &&
           (v.empty() || (!blank(v.front()) && !blank(v.back())));
}

std::string flipCase(std::string s, uint32_t mask) {
    // Bit i of the mask decides about character i. Stopping at 32 keeps the shift within the width
    // of the mask.
    for (size_t i = 0; i < s.size() && i < 32; ++i)
        if ((mask >> i) & 1 && std::isalpha(static_cast<unsigned char>(s[i])))
            s[i] = char(s[i] ^ 0x20);
    return s;
}

std::string pickName(FuzzedDataProvider &fdp, const std::vector<std::string> &fromFile,
                     const char *const *pool, size_t poolSize) {
    // 0 takes a name that stands in the file, 1 one from the pool, 2 and 3 up to 12 bytes of any
    // kind. With no name in the file, 0 falls through to the pool.
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0:
        if (!fromFile.empty()) {
            const auto &n = fromFile[fdp.ConsumeIntegralInRange<size_t>(0, fromFile.size() - 1)];
            return flipCase(n, fdp.ConsumeIntegral<uint32_t>());
        }
        [[fallthrough]];
    case 1:
        return flipCase(pool[fdp.ConsumeIntegralInRange<size_t>(0, poolSize - 1)],
                        fdp.ConsumeIntegral<uint8_t>());
    default:
        return fdp.ConsumeRandomLengthString(12);
    }
}

std::string pickValue(FuzzedDataProvider &fdp) {
    // The random strings may hold line ends or blanks at the edges; goodValue() then sends the
    // write to a copy.
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return std::to_string(fdp.ConsumeIntegral<int32_t>());
    case 1:
        return fdp.ConsumeBool() ? "1" : "0";
    case 2:
        return fdp.ConsumeBool() ? "Aluminium" : "";
    default:
        return fdp.ConsumeRandomLengthString(16);
    }
}

// Some names here and below begin with another, as "A1" with "A" and "Key" with "K", so a lookup
// that matched a mere prefix would disagree with refValue().
const char *const kSections[] = {"S", "Sec", "A", "B", "A1", "Beallitasok", "x y"};
const char *const kKeys[] = {"K", "Key", "N", "x", "y", "z", "k1", "Szin", "a b"};

// ---- The checks. ----

std::string show(const std::vector<RefLine> &ls) {
    std::string s;
    for (const auto &l : ls) {
        s += "  |" + l.body + "|";
        // Line ends are spelled out and bodies put between bars, so that a changed end or a blank
        // at the edge can be seen in the report.
        for (char c : l.end)
            s += c == '\r' ? "\\r" : "\\n";
        s += '\n';
    }
    return s;
}

void checkWrite(const std::string &before, const std::string &after, const std::string &section,
                const std::string &key, const std::string &value) {
    const auto l0 = splitLines(before);
    auto l1 = splitLines(after);
    // Put together before lines are taken out of l1 below, so that the report shows both texts
    // whole.
    const std::string context = "section [" + section + "] key [" + key + "] value [" + value +
                                "]\nbefore:\n" + show(l0) + "after:\n" + show(l1);
    // Compared with the quotes still on: the file must hold the value exactly as it was given.
    const auto found = refValue(l1, section, key);
    if (!found || found->value != value)
        fail("the written key does not read back", context);
    if (after.empty() || (after.back() != '\n' && after.back() != '\r'))
        fail("the text does not end with a line end", context);
    if (startsWithMark(before) != startsWithMark(after))
        fail("the byte-order mark was not kept as it was", context);

    // Take away the written line, and a new section's header, then the rest must be as it was.
    auto rest0 = l0;
    const size_t k = found->line;
    const auto old = refValue(l0, section, key);
    // A key that was there must keep its line index and the number of lines; a key that was not
    // there must make the text longer.
    if (old ? old->line != k || l1.size() != l0.size() : l1.size() == l0.size())
        fail("a write did not replace the key's own line, or added one for a key that was there",
             context);
    // The key was replaced in place. Its line goes from both sides, so its new spelling is not
    // compared beyond having read back above.
    if (l1.size() == l0.size()) {
        rest0.erase(rest0.begin() + k);
        l1.erase(l1.begin() + k);
    } else if (l1.size() == l0.size() + 1) {
        // Say the lines "[A]" and "K=1" become "[A]", "K=1" and "N=2": found->line is 2, that line
        // must be exactly "N=2", and without it the two remaining lines are compared with the old
        // ones.
        if (l1[k].body != key + "=" + value)
            fail("an added key line is not key=value", context);
        l1.erase(l1.begin() + k);
    } else if (l1.size() == l0.size() + 2) {
        // The index is checked first, which makes k - 1 valid: with two lines added there are at
        // least two. The header has to stand directly before the key.
        if (k != l1.size() - 1 || l1[k - 1].body != "[" + section + "]" ||
            l1[k].body != key + "=" + value)
            fail("a new section is not [section] and key=value at the end", context);
        l1.resize(l1.size() - 2);
    } else {
        fail("a write changed the number of lines by more than two", context);
    }
    if (l1.size() != rest0.size())
        fail("line count", context);
    for (size_t i = 0; i < rest0.size(); ++i) {
        if (rest0[i].body != l1[i].body)
            fail("another line changed", context);
        // Only a last line without a line end may gain one.
        if (rest0[i].end != l1[i].end && !(i + 1 == rest0.size() && rest0[i].end.empty()))
            fail("another line's end changed", context);
    }
}

void checkRead(const vx::IniText &ini, const std::vector<RefLine> &lines,
               const std::string &section, const std::string &key, int32_t fallback) {
    const QByteArray s = bytes(section), k = bytes(key);
    const auto got = ini.value(s, k);
    auto want = refValue(lines, section, key);
    // refValue() keeps the quotes, but value() and the typed reads give the text without them.
    if (want)
        want->value = unquote(want->value);
    if (got.has_value() != want.has_value() || (got && str(*got) != want->value))
        fail("value() disagrees with the reference reading",
             "section [" + section + "] key [" + key + "] got [" + (got ? str(*got) : "none") +
                 "] want [" + (want ? want->value : "none") + "]\n" + show(lines));
    // A missing key and a value that is no number end up the same here: both make readInt() and
    // readBool() give their fallback.
    const std::optional<int32_t> n = want ? refInt(want->value) : std::nullopt;
    if (ini.readInt(s, k, fallback) != n.value_or(fallback))
        fail("readInt() disagrees with the reference", want ? want->value : "");
    if (want && vx::IniText::parseInt(bytes(want->value)) != n)
        fail("parseInt() disagrees with the reference", want->value);
    // The lowest bit of the fallback serves as the boolean one. A number other than 0 is true, so
    // "2" reads as true.
    if (ini.readBool(s, k, fallback & 1) != (n ? *n != 0 : (fallback & 1) != 0))
        fail("readBool() disagrees with the reference", want ? want->value : "");
    // The fallback string stands in for a missing key alone; a key with an empty value gives an
    // empty string.
    if (str(ini.readString(s, k, "fallback")) != (want ? want->value : "fallback"))
        fail("readString() disagrees with the reference");
}

std::vector<std::string> namesIn(const std::vector<RefLine> &lines, bool sections) {
    std::vector<std::string> out;
    for (const auto &l : lines) {
        // Keys are gathered from the whole text, whatever section they are in, so the section and
        // key drawn later need not belong together. Repeated names stay in the list.
        if (const auto h = headerName(l.body); h && sections)
            out.push_back(*h);
        else if (const auto k = keyLine(l.body); k && !sections && !h)
            out.push_back(k->name);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider fdp(data, size);
    // The provider takes integers from the end of the data and strings from its front, so the file
    // text can be read and edited at the start of an input.
    const size_t textSize = fdp.ConsumeIntegralInRange<size_t>(0, fdp.remaining_bytes());
    const std::string original = fdp.ConsumeBytesAsString(textSize);

    vx::IniText ini(bytes(original));
    // Must hold before a write is made: a mark, NUL bytes, mixed line ends and a missing last line
    // end all have to survive.
    if (str(ini.text()) != original)
        fail("reading a text and writing it unchanged is not the same text");

    // Stops when the input is used up, since the provider would then go on giving the lowest value
    // of each range. The limit of 32 bounds the time spent on one input.
    for (int op = 0; op < 32 && fdp.remaining_bytes() > 0; ++op) {
        // Taken anew for each operation, because an earlier write may have changed the text. It is
        // both the source of the names and the "before" of checkWrite().
        const std::string text = str(ini.text());
        const auto lines = splitLines(text);
        const auto sectionNames = namesIn(lines, true);
        const auto keyNames = namesIn(lines, false);
        const std::string section = pickName(fdp, sectionNames, kSections, std::size(kSections));
        const std::string key = pickName(fdp, keyNames, kKeys, std::size(kKeys));

        // Two of the four choices write, so the text keeps changing between the reads.
        switch (fdp.ConsumeIntegralInRange(0, 3)) {
        case 0: { // a read of every kind
            checkRead(ini, lines, section, key, fdp.ConsumeIntegral<int32_t>());
            break;
        }
        case 1:
        case 2: { // a write
            const std::string value = pickValue(fdp);
            if (goodSection(section) && goodKey(key) && goodValue(value)) {
                ini.setValue(bytes(section), bytes(key), bytes(value));
                checkWrite(text, str(ini.text()), section, key, value);
                // The same file read afresh says the same.
                const vx::IniText again(ini.text());
                // A value written as 'a' with its quotes stays so in the file but is read as a,
                // hence unquote() on the expected side.
                if (str(again.text()) != str(ini.text()) ||
                    again.value(bytes(section), bytes(key)) != bytes(unquote(value)))
                    fail("the written text reads differently afresh");
            } else {
                // Names the program never writes: only survive them, on a copy.
                vx::IniText copy = ini;
                // A line end in the name could add lines that the checks do not expect. On a copy,
                // ini keeps the text that later operations compare against.
                copy.setValue(bytes(section), bytes(key), bytes(value));
                (void)copy.text();
            }
            break;
        }
        default: { // the written text, read again as a file, reads as the text in memory does
            const vx::IniText again(ini.text());
            checkRead(again, lines, section, key, 9);
            // And so does the file read a chunk at a time for lookups.
            QByteArray file = ini.text();
            // The buffer works on this very byte array rather than on a copy, so the array must
            // outlive the device.
            QBuffer device(&file);
            device.open(QIODevice::ReadOnly);
            const vx::IniText chunked =
                vx::IniText::forLookups(device, fdp.ConsumeIntegralInRange<qsizetype>(1, 64));
            // The same lines serve as the reference, so a name or a line end that falls across two
            // chunks must not change an answer.
            checkRead(chunked, lines, section, key, 9);
            break;
        }
        }
    }
    return 0;
}
