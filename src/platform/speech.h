// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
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
    // Starts saying the text at once; finished(id) follows when it is out. The output stops
    // what is being said first. False when the connection was lost: the output opens it again.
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

} // namespace vx
