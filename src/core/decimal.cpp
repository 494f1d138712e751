// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/decimal.h"

#include <QString>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>

namespace vx {

bool isWellFormedDecimal(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::optional<long double> fieldNumber(std::string_view text) {
    if (text.empty())
        return 0.0L;
    if (!isWellFormedDecimal(text))
        return std::nullopt;
#ifdef __MINGW32__
    // MinGW-w64's C++ library reads a long double through a double, which loses its last eleven
    // bits: 0.001 typed would not be the 0.001 expected. Its C library's strtold rounds correctly
    // but wants the decimal point of the C locale in force.
    std::string local;
    for (const char c : text)
        local += c == '.' ? std::string(std::localeconv()->decimal_point) : std::string(1, c);
    errno = 0;
    char *stop = nullptr;
    const long double value = std::strtold(local.c_str(), &stop);
    if (errno == ERANGE || stop != local.c_str() + local.size())
        return std::nullopt;
    return value;
#else
    // from_chars, unlike strtold, ignores the locale and rounds correctly.
    long double value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
#endif
}

std::optional<long double> fieldNumber(const QString &text) {
    // Anything beyond ASCII becomes bytes that are no digits, hence malformed.
    const QByteArray bytes = text.toUtf8();
    return fieldNumber(std::string_view(bytes.constData(), size_t(bytes.size())));
}

} // namespace vx
