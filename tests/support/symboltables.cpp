// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/symboltables.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <algorithm>

namespace vx::test {

namespace {

// Reads speech-dispatcher's installed symbol tables and lists the signs of a text that would be
// spoken by name. The constructor pairs each .dic file of the language with the base file of the
// same name and joins their entries into one regular expression per table, complex patterns before
// plain signs. The group names in that expression tie the two halves together: namedSigns() uses
// them to get from a match back to its symbol, whose level and replacement decide whether it is
// listed.
const QString kLocaleData = QStringLiteral("/usr/share/speech-dispatcher/locale");

struct Entry {
    QString replacement;
    int level = -1;
    bool hasReplacement = false;
};

struct DicFile {
    QList<std::pair<QString, QString>> complex; // identifier, pattern
    QHash<QString, Entry> symbols;
    // Kept beside the hash, which has no order of its own.
    QStringList order; // symbols in the file's order
};

// Turns a two-character escape into its sign: \t becomes a tab, and \# becomes #, which unescaped
// at the start of a line would make it a comment. Anything longer or without the backslash comes
// back unchanged.
QString unescaped(const QString &identifier) {
    if (identifier.size() == 2 && identifier[0] == u'\\') {
        switch (identifier[1].unicode()) {
        case '0':
            return QString(QChar(0));
        case 't':
            return QStringLiteral("\t");
        case 'n':
            return QStringLiteral("\n");
        case 'f':
            return QStringLiteral("\f");
        case 'r':
            return QStringLiteral("\r");
        default:
            return identifier.mid(1);
        }
    }
    return identifier;
}

// An unknown name gives -1, the same as a level left out, so the base table or the default
// decides.
int levelOf(const QString &name) {
    static const QHash<QString, int> levels = {
        {QStringLiteral("-"), SymbolTables::None},    {QStringLiteral("none"), SymbolTables::None},
        {QStringLiteral("some"), SymbolTables::Some}, {QStringLiteral("most"), SymbolTables::Most},
        {QStringLiteral("all"), SymbolTables::All},   {QStringLiteral("char"), SymbolTables::Char}};
    return levels.value(name, -1);
}

// The file's format: a "complexSymbols:" section of identifiers and patterns, a "symbols:"
// section of identifier, replacement and the optional level and preservation, tab-separated.
DicFile readDic(const QString &path) {
    DicFile dic;
    QFile f(path);
    // A file that cannot be opened reads as an empty table, so a language file without a base
    // counterpart still works.
    if (!f.open(QIODevice::ReadOnly))
        return dic;
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    enum { Outside, Complex, Symbols } section = Outside;
    for (QString line : text.split(u'\n')) {
        // With the carriage return left on, the section headings below would not compare equal.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line == u"complexSymbols:") {
            section = Complex;
            continue;
        }
        if (line == u"symbols:") {
            section = Symbols;
            continue;
        }
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2)
            continue;
        if (section == Complex) {
            dic.complex.append({fields[0], fields[1]});
        } else if (section == Symbols) {
            const QString id = unescaped(fields[0]);
            Entry e;
            e.replacement = fields[1];
            e.hasReplacement = true;
            // The level is optional, so a third field starting with # is taken as a comment and
            // the level stays unset.
            if (fields.size() > 2 && !fields[2].startsWith(u'#'))
                e.level = levelOf(fields[2]);
            // A repeated sign keeps its first place in the order, while the insert below lets its
            // last entry win.
            if (!dic.symbols.contains(id))
                dic.order << id;
            dic.symbols.insert(id, e);
        }
    }
    return dic;
}

} // namespace

SymbolTables::SymbolTables(const QString &language) {
    const QDir dir(kLocaleData + u'/' + language);
    for (const QString &name : dir.entryList({QStringLiteral("*.dic")}, QDir::Files, QDir::Name)) {
        const DicFile own = readDic(dir.filePath(name));
        // The base tables fill in what a language's table leaves out, and add their patterns.
        const DicFile base = readDic(kLocaleData + QStringLiteral("/base/") + name);
        Table t;
        t.file = dir.filePath(name);
        // Replacement and level fall back separately: an own entry with a name but no level keeps
        // its name and takes the base's level, or All if the base has none either.
        auto complete = [&](const QString &id) {
            Symbol s;
            s.identifier = id;
            const Entry e = own.symbols.value(id);
            const Entry b = base.symbols.value(id);
            s.replacement = e.hasReplacement ? e.replacement : b.replacement;
            s.level = e.level >= 0 ? e.level : b.level >= 0 ? b.level : All;
            return s;
        };
        QString pattern;
        QStringList defined;
        for (const auto *complex : {&own.complex, &base.complex})
            for (const auto &[id, regexp] : *complex) {
                // The language's own patterns come first in the loop, so a base pattern with the
                // same identifier is dropped.
                if (defined.contains(id))
                    continue;
                defined << id;
                if (!pattern.isEmpty())
                    pattern += u'|';
                // The group number is the symbol's index in t.complex, so the pattern must be
                // built before the symbol is appended: the first is c0, the next c1. The regexp
                // goes in with the last arg(), so a %1 inside it is left alone.
                pattern += QStringLiteral("(?<c%1>%2)").arg(t.complex.size()).arg(regexp);
                t.complex << complete(id);
            }
        QStringList simple;
        for (const QString &id : own.order)
            if (!defined.contains(id))
                simple << id;
        // Alternation takes the first alternative that fits, so longer signs must precede their
        // own beginnings: "..." has to be tried before ".". Signs of equal length stay in file
        // order.
        std::stable_sort(simple.begin(), simple.end(),
                         [](const QString &a, const QString &b) { return a.size() > b.size(); });
        QStringList escaped;
        for (const QString &id : simple) {
            t.simple << complete(id);
            escaped << QRegularExpression::escape(id);
        }
        // An empty group would match at every position, so it is left out when there are no plain
        // signs.
        if (!escaped.isEmpty()) {
            if (!pattern.isEmpty())
                pattern += u'|';
            pattern += QStringLiteral("(?<simple>") + escaped.join(u'|') + u')';
        }
        t.pattern.setPattern(pattern);
        t.pattern.optimize();
        // A table whose joined pattern does not compile is dropped with a warning, and files()
        // does not list it.
        if (t.pattern.isValid())
            tables_ << t;
        else
            qWarning("%s: %s", qPrintable(t.file), qPrintable(t.pattern.errorString()));
    }
}

QStringList SymbolTables::files() const {
    QStringList out;
    for (const Table &t : tables_)
        out << t.file;
    return out;
}

// Each table scans the whole text by itself, so results are grouped by table, and a sign known to
// two tables is listed twice.
QStringList SymbolTables::namedSigns(const QString &text, Level level) const {
    QStringList out;
    for (const Table &t : tables_) {
        auto it = t.pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const Symbol *found = nullptr;
            if (m.hasCaptured(QStringLiteral("simple"))) {
                const QString sign = m.captured(QStringLiteral("simple"));
                for (const Symbol &s : t.simple)
                    if (s.identifier == sign) {
                        found = &s;
                        break;
                    }
            } else {
                // The number of the group that took part in the match is the index of its symbol.
                for (qsizetype i = 0; i < t.complex.size() && !found; ++i)
                    if (m.hasCaptured(QStringLiteral("c%1").arg(i)))
                        found = &t.complex[i];
            }
            // Levels compare by their enum order: at Most (2) a sign of level Some (1) is listed
            // and one of level All (3) is not. A blank replacement gives nothing to say, so it is
            // skipped.
            if (found && found->level <= level && !found->replacement.trimmed().isEmpty())
                out << QStringLiteral("%1 → %2").arg(m.captured(0), found->replacement);
        }
    }
    return out;
}

} // namespace vx::test
