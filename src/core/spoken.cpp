// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/spoken.h"

#include <QStringList>
#include <iterator>

namespace vx::spoken {

namespace {

// Every word a number can end in, with the forms it takes. A suffix follows the sound of the
// last word, and some words change their stem ("kettő" → "kétszer", "három" → "hármas"), so the
// forms are listed whole rather than built from rules.
struct LastWord {
    const char *plain, *times, *with, *from, *upTo, *adjective;
};

constexpr LastWord kLastWords[] = {
    {"nulla", "nullaszor", "nullával", "nullától", "nulláig", "nullás"},
    {"egy", "egyszer", "eggyel", "egytől", "egyig", "egyes"},
    {"kettő", "kétszer", "kettővel", "kettőtől", "kettőig", "kettes"},
    {"három", "háromszor", "hárommal", "háromtól", "háromig", "hármas"},
    {"négy", "négyszer", "néggyel", "négytől", "négyig", "négyes"},
    {"öt", "ötször", "öttel", "öttől", "ötig", "ötös"},
    {"hat", "hatszor", "hattal", "hattól", "hatig", "hatos"},
    {"hét", "hétszer", "héttel", "héttől", "hétig", "hetes"},
    {"nyolc", "nyolcszor", "nyolccal", "nyolctól", "nyolcig", "nyolcas"},
    {"kilenc", "kilencszer", "kilenccel", "kilenctől", "kilencig", "kilences"},
    {"tíz", "tízszer", "tízzel", "tíztől", "tízig", "tízes"},
    {"húsz", "húszszor", "hússzal", "húsztól", "húszig", "húszas"},
    {"harminc", "harmincszor", "harminccal", "harminctól", "harmincig", "harmincas"},
    {"negyven", "negyvenszer", "negyvennel", "negyventől", "negyvenig", "negyvenes"},
    {"ötven", "ötvenszer", "ötvennel", "ötventől", "ötvenig", "ötvenes"},
    {"hatvan", "hatvanszor", "hatvannal", "hatvantól", "hatvanig", "hatvanas"},
    {"hetven", "hetvenszer", "hetvennel", "hetventől", "hetvenig", "hetvenes"},
    {"nyolcvan", "nyolcvanszor", "nyolcvannal", "nyolcvantól", "nyolcvanig", "nyolcvanas"},
    {"kilencven", "kilencvenszer", "kilencvennel", "kilencventől", "kilencvenig", "kilencvenes"},
    {"száz", "százszor", "százzal", "száztól", "százig", "százas"},
    {"ezer", "ezerszer", "ezerrel", "ezertől", "ezerig", "ezres"},
    {"millió", "milliószor", "millióval", "milliótól", "millióig", "milliós"},
    {"milliárd", "milliárdszor", "milliárddal", "milliárdtól", "milliárdig", "milliárdos"},
};

// Indexes into kLastWords.
constexpr int kZero = 0, kTen = 10, kTwenty = 11, kHundred = 19, kThousand = 20, kMillion = 21,
              kBillion = 22;

// A number as its words in order: the last is an index into kLastWords, the ones before it
// plain text (a stem such as "tizen" or "két", or a blank between groups).
struct Words {
    QString before;
    int last = -1;

    void add(int word) {
        if (last >= 0)
            before += QString::fromUtf8(kLastWords[last].plain);
        last = word;
    }
    void add(const char *stem) {
        if (last >= 0)
            before += QString::fromUtf8(kLastWords[last].plain);
        last = -1;
        before += QString::fromUtf8(stem);
    }
};

// 1 … 999. Before "ezer", "millió" and "milliárd" a final two is "két", as in "kétezer".
void addGroup(Words &w, int n, bool multiplies) {
    const int hundreds = n / 100, tens = n % 100 / 10, units = n % 10;
    if (hundreds == 2)
        w.add("két");
    else if (hundreds > 2)
        w.add(hundreds);
    if (hundreds > 0)
        w.add(kHundred);
    if (tens == 1)
        units ? w.add("tizen") : w.add(kTen);
    else if (tens == 2)
        units ? w.add("huszon") : w.add(kTwenty);
    else if (tens > 2)
        w.add(kTwenty + tens - 2);
    if (units == 2 && multiplies)
        w.add("két");
    else if (units > 0)
        w.add(units);
}

Words wordsOf(qint64 n) {
    Words w;
    if (n == 0) {
        w.add(kZero);
        return w;
    }
    // Groups of three digits, the largest first; "ezer" alone stands for one thousand.
    struct Scale {
        qint64 size;
        int word;
    };
    constexpr Scale scales[] = {{1000000000, kBillion}, {1000000, kMillion}, {1000, kThousand}};
    // Writing joins the groups up to two thousand and hyphenates them above it.
    const bool parted = n > 2000;
    bool started = false;
    for (const Scale &s : scales) {
        const qint64 count = n / s.size;
        n %= s.size;
        if (count == 0)
            continue;
        if (started && parted)
            w.add(" ");
        if (!(s.word == kThousand && count == 1))
            addGroup(w, int(count), true);
        w.add(s.word);
        started = true;
    }
    if (n > 0) {
        if (started && parted)
            w.add(" ");
        addGroup(w, int(n), false);
    }
    return w;
}

} // namespace

QString number(qint64 n, Form form) {
    if (n < 0)
        return QStringLiteral("mínusz ") + number(-n, form);
    // Beyond every count a child can reach.
    if (n >= 1000000000000)
        return QString::number(n);
    const Words w = wordsOf(n);
    const LastWord &last = kLastWords[w.last];
    const char *ending = last.plain;
    switch (form) {
    case Form::Plain:
        break;
    case Form::Times:
        ending = last.times;
        break;
    case Form::With:
        ending = last.with;
        break;
    case Form::From:
        ending = last.from;
        break;
    case Form::UpTo:
        ending = last.upTo;
        break;
    case Form::Adjective:
        ending = last.adjective;
        break;
    }
    return w.before + QString::fromUtf8(ending);
}

namespace {

QString operation(QChar sign, qint64 first, qint64 second) {
    if (sign == u'+')
        return number(first) + QStringLiteral(" plusz ") + number(second);
    if (sign == u'-')
        return number(first) + QStringLiteral(" mínusz ") + number(second);
    if (sign == u'*')
        return number(first, Form::Times) + u' ' + number(second);
    return number(first) + QStringLiteral(" osztva ") + number(second, Form::With);
}

} // namespace

QString question(QChar sign, qint64 first, qint64 second) {
    return QStringLiteral("Mennyi ") + operation(sign, first, second) + u'?';
}

QString equation(QChar sign, qint64 first, qint64 second, qint64 answer) {
    return operation(sign, first, second) + QStringLiteral(" egyenlő ") + number(answer);
}

QString numbered(qint64 n, const QString &noun) {
    return number(n, Form::Adjective) + u' ' + noun;
}

} // namespace vx::spoken
