// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pcmoutput.h"

#include <array>
#include <vector>
#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

namespace vx {

namespace {

// Windows' wave output, fed in short blocks: only a few hundredths of a second are handed to
// Windows at any time, so a cut is heard at once, and the samples not yet handed over can still
// be faded out. Windows signals the event whenever a block is done.
class WaveOutput : public PcmOutput {
public:
    ~WaveOutput() override {
        if (!device_)
            return;
        waveOutReset(device_);
        for (Block &b : blocks_)
            waveOutUnprepareHeader(device_, &b.header, sizeof(WAVEHDR));
        waveOutClose(device_);
        CloseHandle(done_);
    }

    bool open(int rate, QString *why) override {
        if (waveOutGetNumDevs() == 0) {
            *why = QStringLiteral("nincs hangkimenet");
            return false;
        }
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = DWORD(rate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = DWORD(rate) * 2;
        const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, &format,
                                            reinterpret_cast<DWORD_PTR>(done_), 0, CALLBACK_EVENT);
        if (opened != MMSYSERR_NOERROR) {
            device_ = nullptr;
            CloseHandle(done_);
            *why = QStringLiteral("a hangkimenet nem nyitható meg (%1)").arg(opened);
            return false;
        }
        blockSamples_ = rate / 50; // 20 ms
        fadeSamples_ = rate / 200; // 5 ms
        for (Block &b : blocks_) {
            b.samples.assign(size_t(blockSamples_), 0);
            b.header = {};
            b.header.lpData = reinterpret_cast<LPSTR>(b.samples.data());
            b.header.dwBufferLength = DWORD(blockSamples_ * 2);
            waveOutPrepareHeader(device_, &b.header, sizeof(WAVEHDR));
        }
        return true;
    }

    void write(const qint16 *samples, qsizetype count) override {
        pending_.append(samples, count);
        pump();
    }

    void cut() override {
        pending_.cut(fadeSamples_);
        pump();
    }

    bool drained() override {
        pump();
        if (pending_.size() > 0)
            return false;
        for (const Block &b : blocks_)
            if (b.queued)
                return false;
        return true;
    }

    void wait(int ms) override {
        WaitForSingleObject(done_, DWORD(ms));
        pump();
    }

private:
    struct Block {
        std::vector<qint16> samples;
        WAVEHDR header{};
        bool queued = false;
    };

    // Hands the waiting samples to every block Windows is done with.
    void pump() {
        for (Block &b : blocks_) {
            if (b.queued && !(b.header.dwFlags & WHDR_DONE))
                continue;
            b.queued = false;
            const qsizetype n = pending_.take(b.samples.data(), blockSamples_);
            if (n == 0)
                continue;
            b.header.dwBufferLength = DWORD(n * 2);
            b.header.dwFlags &= ~DWORD(WHDR_DONE);
            b.queued = waveOutWrite(device_, &b.header, sizeof(WAVEHDR)) == MMSYSERR_NOERROR;
        }
    }

    HWAVEOUT device_ = nullptr;
    HANDLE done_ = nullptr;
    int blockSamples_ = 0;
    int fadeSamples_ = 0;
    // Four blocks of 20 ms: at most 80 ms are Windows' when a cut comes.
    std::array<Block, 4> blocks_;
    PcmQueue pending_;
};

} // namespace

std::unique_ptr<PcmOutput> systemPcmOutput() {
    return std::make_unique<WaveOutput>();
}

} // namespace vx
