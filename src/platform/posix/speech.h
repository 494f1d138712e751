// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/speech.h"

#include <memory>

namespace vx {

// The desktop's speech server (speech-dispatcher), in a Hungarian voice, with its punctuation
// unsaid; it tells the end of each message.
class SpeechDispatcher : public SpeechBackend {
    Q_OBJECT
public:
    SpeechDispatcher();
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher &) = delete;
    SpeechDispatcher &operator=(const SpeechDispatcher &) = delete;

    void open() override;
    bool speak(quint64 id, const QString &text) override;
    void stop() override;

private slots:
    void messageOut(int msgId);

private:
    void opened();
    void disconnectFromServer();

    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace vx
