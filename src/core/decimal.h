// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <limits>
#include <optional>
#include <string_view>

class QString;

namespace vx {

// The conversion drills count in the 80-bit extended format: a whole number of the largest range
// times any power of ten they use stays exact, and a quotient is rounded once.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the conversion drills need the 80-bit extended format");

// A unit field's text as a number. Well formed is `[0-9]*(\.[0-9]*)?` with at least one digit;
// an empty text is 0. The value is the extended number nearest to the decimal, whatever the
// locale. Nothing for text that is not well formed, or that lies beyond the format's range: such
// a field can never be right.
std::optional<long double> fieldNumber(std::string_view text);
std::optional<long double> fieldNumber(const QString &text);

bool isWellFormedDecimal(std::string_view text);

} // namespace vx
