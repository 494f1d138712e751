// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/services.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>
#include <memory>

namespace vx {

// Reads aloud through the desktop's speech server (speech-dispatcher), in a Hungarian voice.
// Where it cannot (no server, no Hungarian voice) the program stays silent and says why once on
// standard error. While a screen reader runs it keeps quiet too: the reader says the same texts.
class SpeechServer : public QObject, public Speaker {
    Q_OBJECT
public:
    explicit SpeechServer(std::FILE *err = stderr);
    ~SpeechServer() override;
    SpeechServer(const SpeechServer &) = delete;
    SpeechServer &operator=(const SpeechServer &) = delete;

    // Connects, unless a screen reader runs, and follows the screen reader's coming and going.
    // Until then nothing is said; while connecting, the last message waits.
    void start();
    void say(const QString &text) override;

private slots:
    void accessibilityChanged(const QString &interface, const QVariantMap &changed,
                              const QStringList &invalidated);

private:
    // Connects in the background: starting the server can take seconds.
    void open();
    void opened();
    void disconnectFromServer();
    void silent(const QString &why);

    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::FILE *err_;
    bool started_ = false;
    bool unavailable_ = false; // the server could not be reached, or has no Hungarian voice
    bool screenReader_ = false;
    QString pending_;  // the last message while connecting
    QStringList told_; // the reasons for silence already said
};

} // namespace vx
