// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/preferredspeech.h"

namespace vx {

PreferredSpeech::PreferredSpeech(std::unique_ptr<SpeechBackend> preferred,
                                 std::unique_ptr<SpeechBackend> otherwise)
    : preferred_(std::move(preferred)), otherwise_(std::move(otherwise)) {
    for (SpeechBackend *b : {preferred_.get(), otherwise_.get()}) {
        connect(b, &SpeechBackend::ready, this, [this, b] { chosen(b); });
        connect(b, &SpeechBackend::finished, this, [this, b](quint64 id) {
            if (b == active_)
                emit finished(id);
        });
    }
    connect(preferred_.get(), &SpeechBackend::unavailable, this,
            [this](const QString &why, const QString &) { preferredFailed(why); });
    connect(otherwise_.get(), &SpeechBackend::unavailable, this, &PreferredSpeech::otherFailed);
}

PreferredSpeech::~PreferredSpeech() = default;

void PreferredSpeech::open() {
    // Again after a lost connection: the one chosen, which spoke before.
    if (active_)
        active_->open();
    else
        preferred_->open();
}

void PreferredSpeech::chosen(SpeechBackend *backend) {
    active_ = backend;
    emit ready();
}

void PreferredSpeech::preferredFailed(const QString &why) {
    if (active_ == preferred_.get())
        active_ = nullptr;
    preferredWhy_ = why;
    otherwise_->open();
}

void PreferredSpeech::otherFailed(const QString &why, const QString &sentence) {
    active_ = nullptr;
    emit unavailable(preferredWhy_.isEmpty() ? why : preferredWhy_ + QStringLiteral("; ") + why,
                     sentence);
}

bool PreferredSpeech::speak(quint64 id, const QString &text) {
    return active_ && active_->speak(id, text);
}

void PreferredSpeech::stop() {
    if (active_)
        active_->stop();
}

} // namespace vx
