// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/generators.h"

namespace vx {

std::optional<Question> additionQuestion(Random &random, qint32 n) {
    random.reseed();
    if (n < 1)
        return std::nullopt;
    Question q;
    q.Eredmeny = random.below(n) + 1;
    // The draw runs from 0 to one below the sum, so the first addend may be 0. With n = 20, draws
    // of 6 and 3 give 3 + 4 = 7.
    q.ElsoSzam = random.below(q.Eredmeny);
    q.MasodikSzam = q.Eredmeny - q.ElsoSzam;
    return q;
}

std::optional<Question> subtractionQuestion(Random &random, qint32 n) {
    random.reseed();
    if (n < 1)
        return std::nullopt;
    Question q;
    // More than half of all pairs pass, (n + 1) / 2n, so few rounds are needed; n = 1 passes at
    // once with 1 - 1 = 0.
    do {
        q.ElsoSzam = random.below(n) + 1;
        q.MasodikSzam = random.below(n) + 1;
    } while (q.MasodikSzam > q.ElsoSzam);
    q.Eredmeny = q.ElsoSzam - q.MasodikSzam;
    return q;
}

TableDraw tableDraw(Random &random) {
    random.reseed();
    TableDraw d;
    d.operand = random.below(10) + 1;
    d.randomTable = random.below(10) + 1;
    return d;
}

Question multiplicationQuestion(qint32 factor, qint32 table) {
    return {factor, table, factor * table};
}

Question divisionQuestion(qint32 quotient, qint32 divisor) {
    // Quotient 7 and divisor 2 give 14, 2 and 7.
    return {divisor * quotient, divisor, quotient};
}

} // namespace vx
