// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A unit field's text as a number: never a crash; malformed text always rejected; well formed text
// gives the extended number nearest to the decimal (ties to even), proved with exact integers
// rather than by asking another library's reading.
//
// Each input is checked twice: as it is (mostly malformed), and mapped onto the digits and a
// point so that the fuzzer spends much of its time on well formed numbers.
#include "core/decimal.h"

#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const std::string &text) {
    std::fprintf(stderr, "fuzz_decimal: %s\ntext (%zu bytes): %.300s\n", what, text.size(),
                 text.c_str());
    std::abort();
}

// Non-negative integers of any size, little-endian 32-bit limbs.
struct Big {
    std::vector<uint32_t> limb;

    void trim() {
        while (!limb.empty() && limb.back() == 0)
            limb.pop_back();
    }
    bool zero() const { return limb.empty(); }
    void mulAdd(uint32_t m, uint32_t a) {
        uint64_t carry = a;
        for (uint32_t &l : limb) {
            const uint64_t t = uint64_t(l) * m + carry;
            l = uint32_t(t);
            carry = t >> 32;
        }
        if (carry)
            limb.push_back(uint32_t(carry));
    }
    void mulPow5(long n) {
        for (; n >= 13; n -= 13)
            mulAdd(1220703125u, 0); // 5^13
        uint32_t m = 1;
        while (n-- > 0)
            m *= 5;
        mulAdd(m, 0);
    }
    void shiftLeft(long bits) {
        if (zero() || bits == 0)
            return;
        const long words = bits / 32, rest = bits % 32;
        if (rest) {
            uint32_t carry = 0;
            for (uint32_t &l : limb) {
                const uint32_t next = l >> (32 - rest);
                l = (l << rest) | carry;
                carry = next;
            }
            if (carry)
                limb.push_back(carry);
        }
        limb.insert(limb.begin(), size_t(words), 0u);
    }
    static Big of(uint64_t v) {
        Big b;
        b.limb = {uint32_t(v), uint32_t(v >> 32)};
        b.trim();
        return b;
    }
    friend Big operator+(Big a, const Big &b) {
        if (a.limb.size() < b.limb.size())
            a.limb.resize(b.limb.size(), 0);
        uint64_t carry = 0;
        for (size_t i = 0; i < a.limb.size(); ++i) {
            const uint64_t t = uint64_t(a.limb[i]) + (i < b.limb.size() ? b.limb[i] : 0) + carry;
            a.limb[i] = uint32_t(t);
            carry = t >> 32;
        }
        if (carry)
            a.limb.push_back(uint32_t(carry));
        return a;
    }
    friend int compare(const Big &a, const Big &b) {
        if (a.limb.size() != b.limb.size())
            return a.limb.size() < b.limb.size() ? -1 : 1;
        for (size_t i = a.limb.size(); i-- > 0;)
            if (a.limb[i] != b.limb[i])
                return a.limb[i] < b.limb[i] ? -1 : 1;
        return 0;
    }
};

// The decimal digits × 10^exp10, exactly.
struct Decimal {
    Big digits;
    long exp10 = 0;
};

// A dyadic number: mant × 2^exp2.
struct Dyadic {
    Big mant;
    long exp2 = 0;
};

constexpr long kMinExp2 = LDBL_MIN_EXP - LDBL_MANT_DIG; // the exponent of the smallest subnormal

// An extended number as its integer significand at its own unit in the last place.
Dyadic exact(long double x, uint64_t *significand = nullptr) {
    int e = 0;
    std::frexp(x, &e);
    const long unit = std::max<long>(long(e) - LDBL_MANT_DIG, kMinExp2);
    const uint64_t m = uint64_t(std::ldexp(x, int(-unit)));
    if (significand)
        *significand = m;
    return {Big::of(m), unit};
}

// (a + b) / 2, exactly.
Dyadic midpoint(const Dyadic &a, const Dyadic &b) {
    const long low = std::min(a.exp2, b.exp2);
    Big x = a.mant, y = b.mant;
    x.shiftLeft(a.exp2 - low);
    y.shiftLeft(b.exp2 - low);
    return {x + y, low - 1};
}

int compare(const Decimal &d, const Dyadic &q) {
    // d.digits × 2^e × 5^e against q.mant × 2^k, both brought to integers.
    Big l = d.digits, r = q.mant;
    if (d.exp10 >= 0)
        l.mulPow5(d.exp10);
    else
        r.mulPow5(-d.exp10);
    const long t = d.exp10 - q.exp2;
    if (t >= 0)
        l.shiftLeft(t);
    else
        r.shiftLeft(-t);
    return compare(l, r);
}

// The text's own reading of the syntax, apart from the code under test.
bool wellFormed(const std::string &t) {
    size_t digits = 0, points = 0;
    for (char c : t) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

Decimal decimalOf(const std::string &t) {
    Decimal d;
    bool fraction = false;
    for (char c : t) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        d.digits.mulAdd(10, uint32_t(c - '0'));
        d.digits.trim();
        if (fraction)
            --d.exp10;
    }
    return d;
}

void check(const std::string &text) {
    const auto got = vx::fieldNumber(std::string_view(text));
    // The windows' QString path must say the same; bytes beyond ASCII stay malformed either way.
    const auto viaQString =
        vx::fieldNumber(QString::fromLatin1(text.data(), qsizetype(text.size())));
    if (got.has_value() != viaQString.has_value() || (got && *got != *viaQString))
        fail("the QString reading differs", text);
    if (vx::isWellFormedDecimal(text) != wellFormed(text))
        fail("isWellFormedDecimal() disagrees with the syntax", text);

    if (text.empty()) {
        if (!got || *got != 0 || std::signbit(*got))
            fail("an empty field is not 0", text);
        return;
    }
    if (!wellFormed(text)) {
        if (got)
            fail("malformed text gave a number", text);
        return;
    }

    const Decimal d = decimalOf(text);
    if (d.digits.zero()) {
        if (!got || *got != 0 || std::signbit(*got))
            fail("zero is not +0", text);
        return;
    }
    const Dyadic halfPastMax = midpoint(exact(LDBL_MAX), [] {
        // One unit in the last place beyond the largest number.
        Dyadic m = exact(LDBL_MAX);
        m.mant = m.mant + Big::of(1);
        return m;
    }());
    if (!got) {
        // Rejected well formed text must lie beyond the format: past the point where rounding
        // goes to infinity, or below the smallest normal number.
        if (compare(d, halfPastMax) < 0 && compare(d, exact(LDBL_MIN)) >= 0)
            fail("a number inside the format's range was rejected", text);
        return;
    }
    const long double r = *got;
    if (!std::isfinite(r) || r <= 0)
        fail("a positive decimal gave no positive finite number", text);
    uint64_t significand = 0;
    const Dyadic exactR = exact(r, &significand);
    const long double below = std::nextafter(r, 0.0L);
    const long double above = std::nextafter(r, LDBL_MAX);
    const Dyadic lower =
        below > 0 ? midpoint(exact(below), exactR) : Dyadic{exactR.mant, exactR.exp2 - 1};
    const Dyadic upper = r == LDBL_MAX ? halfPastMax : midpoint(exactR, exact(above));
    const int lo = compare(d, lower), hi = compare(d, upper);
    if (lo < 0 || hi > 0)
        fail("not the nearest extended number", text);
    if ((lo == 0 || hi == 0) && (significand & 1))
        fail("a tie not rounded to even", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string raw(reinterpret_cast<const char *>(data), size);
    check(raw);

    std::string mapped;
    mapped.reserve(size);
    bool point = false;
    for (unsigned char c : raw) {
        const int k = c % 11;
        if (k < 10)
            mapped += char('0' + k);
        else if (!point)
            mapped += '.', point = true;
    }
    check(mapped);
    return 0;
}
