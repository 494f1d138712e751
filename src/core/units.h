// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vx {

// One unit row of a conversion window. The control names are fixed by the row's place, not by
// its unit, and double as the settings keys.
struct UnitRow {
    const char *field;         // unit field, e.g. "Nkm"
    const char *toggle;        // switch, e.g. "CNkm"
    const char *spin;          // maximum, e.g. "SpinKm"
    const char *source;        // source choice, e.g. "RBNkm"
    const char *caption;       // unit symbol beside the field (UTF-8)
    const char *exponent;      // small raised "2" or "3", or empty
    const char *sourceCaption; // caption of the source choice
    const char *spoken;        // the unit in words, for screen readers (UTF-8)
    const char *logSuffix;     // written after the field's text in the answer log
    int spinMin, spinMax, spinStep, spinStart;
    int power; // the unit is 10^power of the quantity's base unit (m, m², dm³, g)
};

// One quantity: the window it makes and its rows in order.
struct Quantity {
    const char *className;
    const char *unitName;
    const char *formName;
    const char *captionSuffix; // the caption is "Vendrix" followed by this (UTF-8)
    const char *timeSection;
    const char *spinSection;
    const char *toggleSection;
    const char *sourceSection;
    int rowSpacing; // pixels between the tops of two unit rows
    std::span<const UnitRow> rows;
};

extern const Quantity kArea;
extern const Quantity kLength;
extern const Quantity kVolume;
extern const Quantity kMass;

// a × 10^k for k ≥ 0, exact for every value the drills draw; a ÷ 10^−k rounded once otherwise.
// Either way the result is the extended number nearest to the exact decimal value.
long double scaledByPowerOfTen(std::int64_t a, int k);

// The expected value of every row when the whole number a is drawn for the source row.
std::vector<long double> expectedValues(const Quantity &q, std::size_t sourceRow, std::int64_t a);

// The most characters a row's field needs: the longest exact decimal of a value it can be asked
// for (digits, and a point with the digits after it) or be given as a task's number.
int fieldLength(const Quantity &q, std::size_t row);

} // namespace vx
