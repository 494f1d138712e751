// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/cueoutput.h"

#include <cstring>

namespace vx {

namespace {

quint32 le32(const char *p) {
    return quint32(uchar(p[0])) | quint32(uchar(p[1])) << 8 | quint32(uchar(p[2])) << 16 |
           quint32(uchar(p[3])) << 24;
}

quint16 le16(const char *p) {
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}

} // namespace

std::optional<Cue> readWave(const QString &name, const QByteArray &wave) {
    const char *p = wave.constData();
    const qsizetype n = wave.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::optional<Cue> cue;
    bool format = false;
    // Chunks: a four-letter id, a little-endian size, the data padded to an even length.
    for (qsizetype at = 12; at + 8 <= n;) {
        const qsizetype size = le32(p + at + 4);
        const qsizetype body = at + 8;
        if (size > n - body)
            return std::nullopt;
        if (std::memcmp(p + at, "fmt ", 4) == 0) {
            // PCM, one or two channels, 16 bits a sample.
            if (size < 16 || le16(p + body) != 1 || le16(p + body + 14) != 16)
                return std::nullopt;
            const int channels = le16(p + body + 2);
            const int rate = int(le32(p + body + 4));
            if (channels < 1 || channels > 2 || rate < 1000 || rate > 192000)
                return std::nullopt;
            cue = Cue{name, rate, channels, {}};
            format = true;
        } else if (std::memcmp(p + at, "data", 4) == 0) {
            if (!format)
                return std::nullopt;
            const qsizetype frame = 2 * cue->channels;
            cue->samples = wave.sliced(body, size - size % frame);
            return cue->samples.isEmpty() ? std::nullopt : cue;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

QByteArray waveImage(const Cue &cue) {
    const auto le = [](QByteArray &out, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char(v >> (8 * i)));
    };
    const quint32 frame = 2 * cue.channels;
    const auto size = quint32(cue.samples.size());
    QByteArray out;
    out.reserve(44 + cue.samples.size());
    out.append("RIFF", 4);
    le(out, 36 + size + (size & 1), 4);
    out.append("WAVEfmt ", 8);
    le(out, 16, 4);
    le(out, 1, 2); // PCM
    le(out, quint32(cue.channels), 2);
    le(out, quint32(cue.rate), 4);
    le(out, quint32(cue.rate) * frame, 4);
    le(out, frame, 2);
    le(out, 16, 2);
    out.append("data", 4);
    le(out, size, 4);
    out.append(cue.samples);
    if (size & 1)
        out.append('\0');
    return out;
}

} // namespace vx
