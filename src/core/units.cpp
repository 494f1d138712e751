// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/units.h"

#include <algorithm>

namespace vx {

namespace {

// clang-format off
const UnitRow kAreaRows[] = {
    {"Nkm", "CNkm", "SpinKm",  "RBNkm", "km", "2", "km2", "négyzetkilométer",  " km2 ", 0,     100,     1,      50,  6},
    {"Ha",  "CHa",  "SpinHa",  "RBHa",  "ha", "",  "ha",  "hektár",            " ha ",  0,    5000,   100,    5000,  4},
    {"Nm",  "CNm",  "SpinNm",  "RBNm",  "m",  "2", "m2",  "négyzetméter",      " m2 ",  0, 5000000,  1000,  500000,  0},
    {"Ndm", "CNdm", "SpinNdm", "RBNdm", "dm", "2", "dm2", "négyzetdeciméter",  " dm2 ", 0, 5000000, 10000, 5000000, -2},
    {"Ncm", "CNcm", "SpinNcm", "RBNcm", "cm", "2", "cm2", "négyzetcentiméter", " cm2 ", 0, 5000000, 10000, 5000000, -4},
    {"Nmm", "CNmm", "SpinNmm", "RBNmm", "mm", "2", "mm2", "négyzetmilliméter", " mm2 ", 0, 5000000, 10000, 5000000, -6},
};

const UnitRow kLengthRows[] = {
    {"Nkm", "CNkm", "SpinKm",  "RBNkm", "km", "", "km", "kilométer",  " km ", 0,     1000,     1,      50,  3},
    {"Nm",  "CNm",  "SpinNm",  "RBNm",  "m",  "", "m",  "méter",      " m ",  0,  5000000,  1000,  500000,  0},
    {"Ndm", "CNdm", "SpinNdm", "RBNdm", "dm", "", "dm", "deciméter",  " dm ", 0,  5000000, 10000, 5000000, -1},
    {"Ncm", "CNcm", "SpinNcm", "RBNcm", "cm", "", "cm", "centiméter", " cm ", 0,  5000000, 10000, 5000000, -2},
    {"Nmm", "CNmm", "SpinNmm", "RBNmm", "mm", "", "mm", "milliméter", " mm ", 0, 50000000, 10000, 5000000, -3},
};

// The litre is the cubic decimetre.
const UnitRow kVolumeRows[] = {
    {"Nkm", "CNkm", "SpinKm",  "RBNkm", "m",     "3", "m3",    "köbméter",      " m3 ",    0,      100,     1,      50,  3},
    {"Nm",  "CNm",  "SpinNm",  "RBNm",  "liter", "",  "liter", "liter",         " liter ", 0,  5000000,  1000,  500000,  0},
    {"Ndm", "CNdm", "SpinNdm", "RBNdm", "dm",    "3", "dm3",   "köbdeciméter",  " dm3 ",   0,  5000000, 10000, 5000000,  0},
    {"Ncm", "CNcm", "SpinNcm", "RBNcm", "cm",    "3", "cm3",   "köbcentiméter", " cm3 ",   0,  5000000, 10000, 5000000, -3},
    {"Nmm", "CNmm", "SpinNmm", "RBNmm", "mm",    "3", "mm3",   "köbmilliméter", " mm3 ",   0, 50000000, 10000, 5000000, -6},
};

// The quintal is 100 kg, the dekagram 10 g.
const UnitRow kMassRows[] = {
    {"Nkm", "CNkm", "SpinKm",  "RBNkm", "t",   "", "t",   "tonna",     " t ",   0,      100,     1,      50, 6},
    {"Nm",  "CNm",  "SpinNm",  "RBNm",  "q",   "", "q",   "mázsa",     " q ",   0,  5000000,  1000,  500000, 5},
    {"Ndm", "CNdm", "SpinNdm", "RBNdm", "kg",  "", "kg",  "kilogramm", " kg ",  0,  5000000, 10000, 5000000, 3},
    {"Ncm", "CNcm", "SpinNcm", "RBNcm", "dkg", "", "dkg", "dekagramm", " dkg ", 0,  5000000, 10000, 5000000, 1},
    {"Nmm", "CNmm", "SpinNmm", "RBNmm", "g",   "", "g",   "gramm",     " g ",   0, 50000000, 10000, 5000000, 0},
};
// clang-format on

} // namespace

const Quantity kArea = {"TTeruletForm",
                        "TeruletUnit",
                        "TeruletForm",
                        " -- Terület átváltás --",
                        "TeruletTimer",
                        "TeruletSpinek",
                        "TeruletCheckBoxok",
                        "TeruletRadioButtonok",
                        40,
                        kAreaRows};

const Quantity kLength = {"THosszuForm",
                          "HosszuUnit",
                          "HosszuForm",
                          " -- Hosszúság átváltás --",
                          "HosszuTimer",
                          "HosszuSpinek",
                          "HosszuCheckBoxok",
                          "HosszuRadioButtonok",
                          48,
                          kLengthRows};

const Quantity kVolume = {"TTerfogatForm",
                          "TerfogatUnit",
                          "TerfogatForm",
                          " -- Térfogat átváltás --",
                          "TerfogatTimer",
                          "TerfogatSpinek",
                          "TerfogatCheckBoxok",
                          "TerfogatRadioButtonok",
                          48,
                          kVolumeRows};

const Quantity kMass = {"TTomegForm", "TomegUnit",   "TomegForm",       " -- Tömeg átváltás --",
                        "TomegTimer", "TomegSpinek", "TomegCheckBoxok", "TomegRadioButtonok",
                        48,           kMassRows};

long double scaledByPowerOfTen(std::int64_t a, int k) {
    // 10^n is exact in the extended format up to n = 27, far beyond any unit pair.
    long double factor = 1;
    for (int i = 0; i < (k < 0 ? -k : k); ++i)
        factor *= 10;
    const auto x = static_cast<long double>(a);
    // One operation on exact operands: a product that fits the 64-bit significand is exact, a
    // quotient is rounded once, to nearest.
    return k >= 0 ? x * factor : x / factor;
}

std::vector<long double> expectedValues(const Quantity &q, std::size_t sourceRow, std::int64_t a) {
    // Straight from the drawn number, never from another row's value: a chain of rounded steps
    // could land beside the value that the exact decimal answer reads as.
    std::vector<long double> values;
    values.reserve(q.rows.size());
    const int from = q.rows[sourceRow].power;
    for (const UnitRow &row : q.rows)
        values.push_back(scaledByPowerOfTen(a, from - row.power));
    return values;
}

int fieldLength(const Quantity &q, std::size_t row) {
    int longest = 0;
    for (const UnitRow &source : q.rows) {
        // A task's number is 1 up to the source's maximum.
        int digits = 1;
        for (int n = source.spinMax; n >= 10; n /= 10)
            ++digits;
        const int k = source.power - q.rows[row].power;
        // Times 10^k: k zeros more. Divided: a point inside the digits, or "0." and -k digits.
        const int length = k >= 0 ? digits + k : std::max(digits + 1, 2 - k);
        longest = std::max(longest, length);
    }
    return longest;
}

} // namespace vx
