// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/services.h"
#include "platform/speech.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

namespace vx {

// Reads aloud through the system's speech, in a Hungarian voice, one message at a time: a new
// one cuts off the last, and each tells when it is out, so a countdown can wait for the words.
// Where it cannot speak it stays silent, says why once on standard error and tells the program
// once (cannotSpeak); while a screen reader runs it keeps quiet.
class SpeechOutput : public QObject, public Speaker {
    Q_OBJECT
public:
    SpeechOutput(std::unique_ptr<SpeechBackend> backend, std::unique_ptr<ScreenReaderWatch> reader,
                 std::FILE *err = stderr);
    ~SpeechOutput() override;

    // Connects, unless a screen reader runs. Until then nothing is said.
    void start();
    bool say(const QString &text, std::function<void()> said = {}) override;
    void sayAfter(const QString &text) override;

signals:
    // Once, when there is no speech to be had: the backend's sentence for a parent.
    void cannotSpeak(const QString &sentence);

private:
    struct Message {
        QString text;
        std::function<void()> said;
    };
    void open();
    void opened();
    void failed(const QString &why, const QString &sentence);
    void finished(quint64 id);
    void readerChanged(bool running);
    // Starts the message now; false when it is kept for the connection to come.
    void speakNow(Message message);
    // What is said or waiting is cut off: each message's `said` runs.
    void cutAll();
    bool silent() const;
    void tell(const QString &why);

    std::unique_ptr<SpeechBackend> backend_;
    std::unique_ptr<ScreenReaderWatch> reader_;
    std::FILE *err_;
    enum class State { Closed, Opening, Open, Unavailable } state_ = State::Closed;
    bool started_ = false;
    quint64 lastId_ = 0;
    quint64 currentId_ = 0;     // the message being said, 0 for none
    Message current_;           // its text and what runs when it is out
    bool pending_ = false;      // current_ waits for the connection
    std::deque<QString> after_; // said in turn once current_ is out
    QStringList told_;          // the reasons for silence already said
};

} // namespace vx
