// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace vx {

// Where synthesised speech is heard: mono 16-bit samples, played in the order written. Used from
// one thread, the synthesiser's. One file per system: windows/pcmoutput.cpp.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // False when the samples cannot be heard (no sound device), with why for a log line.
    virtual bool open(int rate, QString *why) = 0;
    // Queues the samples behind those written before; returns at once.
    virtual void write(const qint16 *samples, qsizetype count) = 0;
    // Stops what is heard within a few hundredths of a second, without a click: what plays now
    // fades out and the rest is dropped; what is written next starts after the fade.
    virtual void cut() = 0;
    // Everything written has been heard.
    virtual bool drained() = 0;
    // Keeps the sound going and waits up to `ms` for it to move on.
    virtual void wait(int ms) = 0;
};

// The system's sound output.
std::unique_ptr<PcmOutput> systemPcmOutput();

// Scales samples by a straight ramp from `from` to `to` (0 … 1), so a sound starts or ends at
// silence rather than with a jump, which is heard as a click.
void ramp(qint16 *samples, qsizetype count, double from, double to);

// The samples written to an output and not yet handed to the system, first in, first out.
class PcmQueue {
public:
    void append(const qint16 *samples, qsizetype count);
    // Up to `max` samples from the front into `out`; how many.
    qsizetype take(qint16 *out, qsizetype max);
    // What follows the sound handed over so far fades to silence in `fade` samples, the rest is
    // dropped.
    void cut(qsizetype fade);
    qsizetype size() const { return qsizetype(samples_.size() - head_); }

private:
    std::vector<qint16> samples_;
    size_t head_ = 0;
};

} // namespace vx
