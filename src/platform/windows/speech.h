// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/speech.h"

#include <map>

struct ISpVoice;

namespace vx {

// Windows' own speech (SAPI 5), in a Hungarian voice: the classic voices first, then those of the
// system's speech packs (Windows 10 and 11 install Hungarian ones with the language). Each
// message is one asynchronous stream, and stop() purges it; SAPI tells the end of each stream on
// the windows' thread, through its message window.
class SapiSpeech : public SpeechBackend {
    Q_OBJECT
public:
    SapiSpeech();
    ~SapiSpeech() override;
    SapiSpeech(const SapiSpeech &) = delete;
    SapiSpeech &operator=(const SapiSpeech &) = delete;

    void open() override;
    bool speak(quint64 id, const QString &text) override;
    void stop() override;
    // SAPI has events: the ends of streams.
    void events();

private:
    void opened();

    ISpVoice *voice_ = nullptr;
    bool comStarted_ = false;
    std::map<unsigned long, quint64> streams_; // SAPI's stream number → the message's id
};

} // namespace vx
