// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/pcmoutput.h"
#include "platform/speech.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace vx {

// The Hungarian voice that comes with the program: eSpeak NG, its data in a folder beside the
// program, its samples played on an output of our own. eSpeak NG synthesises on a thread of its
// own here, into memory, a piece at a time: a new message or a stop is seen between two pieces,
// the sound heard is cut without a click, and the end of a message is the moment its last sample
// has been heard.
class EspeakSpeech : public SpeechBackend {
    Q_OBJECT
public:
    // The speed a child listens at: the words a minute speech-dispatcher gives eSpeak NG on Linux
    // at its default rate.
    static constexpr int kWordsPerMinute = 170;

    // `data` is the folder with eSpeak NG's data (phontab, phondata, hu_dict, lang/urj/hu …).
    EspeakSpeech(const QString &data, std::unique_ptr<PcmOutput> output);
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech &) = delete;
    EspeakSpeech &operator=(const EspeakSpeech &) = delete;

    void open() override;
    bool speak(quint64 id, const QString &text) override;
    void stop() override;

    // Messages eSpeak NG could not say (an error from it, not a cut).
    int failures() const { return failures_; }

    // The data files the voice needs, relative to its data folder.
    static QStringList dataFiles();

private slots:
    void heard(quint64 id);
    void started(bool ok, const QString &why, const QString &sentence);

private:
    struct Request {
        quint64 id = 0;
        QByteArray utf8;
    };
    void run();
    bool begin(QString *why, QString *sentence);
    // False when a newer request came meanwhile.
    bool synthesise(const Request &request);
    // A piece of a message synthesised: false to stop synthesising it.
    bool piece(qint16 *samples, int count);
    friend struct EspeakCallback;

    QString data_;
    std::unique_ptr<PcmOutput> output_;
    std::thread worker_;
    enum class State { Closed, Opening, Open, Unavailable } state_ = State::Closed;
    quint64 current_ = 0; // the message being said, on the windows' thread; 0 for none

    std::mutex lock_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::optional<Request> next_;   // the latest request, for the worker to take
    std::atomic<quint64> asked_{0}; // counts every speak() and stop()
    quint64 taken_ = 0;             // the worker's: the count it last acted on
    qsizetype fadeIn_ = 0;          // the worker's: samples of the message still to ramp up
    std::atomic<int> failures_{0};
};

} // namespace vx
