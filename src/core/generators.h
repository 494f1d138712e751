// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/random.h"

#include <QtGlobal>
#include <optional>

namespace vx {

// One arithmetic question: the two operands as shown and the result the child must type.
struct Question {
    qint32 ElsoSzam = 0;
    qint32 MasodikSzam = 0;
    qint32 Eredmeny = 0;
    bool operator==(const Question &) const = default;
};

// Every generator re-seeds from the clock first: a new seed for every question.

// Addition up to n: the sum first (1 … n), then its split, so the sum never leaves the range and
// the second addend is never 0. No range chosen (n < 1): re-seeds and draws nothing.
std::optional<Question> additionQuestion(Random &random, qint32 n);

// Subtraction up to n: minuend and subtrahend 1 … n, both drawn again, minuend first, until the
// subtrahend is not larger, so the difference is never negative. n < 1: as for addition.
std::optional<Question> subtractionQuestion(Random &random, qint32 n);

// The draws of a multiplication or division question: the left factor (or the quotient) first,
// then a table for "Véletlen", both 1 … 10. The table is drawn even when a fixed one is chosen.
struct TableDraw {
    qint32 operand = 0;
    qint32 randomTable = 0;
};
TableDraw tableDraw(Random &random);

Question multiplicationQuestion(qint32 factor, qint32 table);
// Always without remainder: the dividend is built from the quotient.
Question divisionQuestion(qint32 quotient, qint32 divisor);

} // namespace vx
