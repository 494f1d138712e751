// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

// Numbers and arithmetic as a Hungarian child says them, for screen readers. A reader's speech
// server says a hyphen, a colon or an asterisk aloud ("8-szor" is heard "8 minusz szor"), so
// suffixed numbers are written out in words, with the suffix that the number's last word takes.
namespace vx::spoken {

// The forms of a whole number that the program says.
enum class Form {
    Plain,     // "kettő", "tizennégy", "kétezer háromszáz"
    Times,     // "kétszer", "ötször", "hatszor"
    With,      // "kettővel", "hárommal", "hússzal"
    From,      // "egytől", "kettőtől"
    UpTo,      // "tízig", "tízezerig"
    Adjective, // "kettes", "hármas", "húszas"
};

// A whole number in words (from a million million up it stays in digits). Groups above two thousand
// are parted by a blank where writing would put a hyphen ("kétezer háromszáz"), so nothing in it is
// read as a sign.
QString number(qint64 n, Form form = Form::Plain);

// The question on screen: "Mennyi hét plusz négy?", "Mennyi ötször kettő?",
// "Mennyi tizennégy osztva kettővel?". The sign is "+", "-", "*" or ":".
QString question(QChar sign, qint64 first, qint64 second);

// A judged line of the answer log without its signs: "hatszor nyolc egyenlő egy".
QString equation(QChar sign, qint64 first, qint64 second, qint64 answer);

// A range or table by its number: "húszas számkör", "hármas szorzótábla".
QString numbered(qint64 n, const QString &noun);

} // namespace vx::spoken
