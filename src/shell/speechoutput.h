// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/services.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>

namespace vx {

// The system's speech, one file per platform: a connection that says one message at a time.
class SpeechBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Reaches the speech in the background (starting a server can take seconds); answers with
    // ready() or unavailable().
    virtual void open() = 0;
    // Starts saying the text at once (the output has stopped what was being said); finished(id)
    // follows when it is out. False when the connection was lost: the output opens it again.
    virtual bool speak(quint64 id, const QString &text) = 0;
    // Cuts off what is being said; no finished() follows for it.
    virtual void stop() = 0;

signals:
    void ready();
    // Why nothing can be said: a line for standard error, and a sentence for a parent.
    void unavailable(const QString &why, const QString &sentence);
    // Said to its last word, or cut off by something else than stop(); on the windows' thread.
    void finished(quint64 id);
};

// Whether a screen reader runs, one file per platform. Reading aloud keeps quiet while one does:
// the reader says the same texts.
class ScreenReaderWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Looks and starts following the reader's coming and going.
    virtual void start() = 0;
    virtual bool running() const = 0;

signals:
    void changed(bool running);
};

// This system's speech and screen-reader watch.
std::unique_ptr<SpeechBackend> systemSpeech();
std::unique_ptr<ScreenReaderWatch> systemScreenReaderWatch();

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
