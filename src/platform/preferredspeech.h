// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/speech.h"

#include <memory>

namespace vx {

// Speaks through the preferred backend where it can, and otherwise through the other: Windows'
// own Hungarian voice where there is one, the voice that comes with the program where there is
// none. Only when neither can speak does it say why, with the other's sentence for a parent,
// which tells what to do about it.
class PreferredSpeech : public SpeechBackend {
    Q_OBJECT
public:
    PreferredSpeech(std::unique_ptr<SpeechBackend> preferred,
                    std::unique_ptr<SpeechBackend> otherwise);
    ~PreferredSpeech() override;

    void open() override;
    bool speak(quint64 id, const QString &text) override;
    void stop() override;

    // The backend that speaks, once ready() was told; none before.
    SpeechBackend *speaking() const { return active_; }

private:
    void preferredFailed(const QString &why);
    void otherFailed(const QString &why, const QString &sentence);
    void chosen(SpeechBackend *backend);

    std::unique_ptr<SpeechBackend> preferred_, otherwise_;
    SpeechBackend *active_ = nullptr;
    QString preferredWhy_;
};

} // namespace vx
