// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace vx {

// The draws of the question generators: the real one re-seeds from the clock, tests script them.
class Random {
public:
    virtual ~Random() = default;
    virtual void reseed() = 0;
    // A uniform whole number 0 … n−1 (0 when n < 1).
    virtual int below(int n) = 0;
};

} // namespace vx
