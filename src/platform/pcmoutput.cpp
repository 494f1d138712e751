// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pcmoutput.h"

#include <algorithm>
#include <cmath>

namespace vx {

void ramp(qint16 *samples, qsizetype count, double from, double to) {
    for (qsizetype i = 0; i < count; ++i) {
        const double gain = from + (to - from) * double(i + 1) / double(count);
        samples[i] = qint16(std::lround(samples[i] * gain));
    }
}

void PcmQueue::append(const qint16 *samples, qsizetype count) {
    // What was taken goes once the rest is small, so the queue never only grows.
    if (head_ > 0 && head_ >= samples_.size() / 2) {
        samples_.erase(samples_.begin(), samples_.begin() + qsizetype(head_));
        head_ = 0;
    }
    samples_.insert(samples_.end(), samples, samples + count);
}

qsizetype PcmQueue::take(qint16 *out, qsizetype max) {
    const qsizetype n = std::min(max, size());
    std::copy_n(samples_.begin() + qsizetype(head_), n, out);
    head_ += size_t(n);
    if (head_ == samples_.size()) {
        samples_.clear();
        head_ = 0;
    }
    return n;
}

void PcmQueue::cut(qsizetype fade) {
    const qsizetype n = std::min(fade, size());
    ramp(samples_.data() + head_, n, 1.0, 0.0);
    samples_.resize(head_ + size_t(n));
}

} // namespace vx
