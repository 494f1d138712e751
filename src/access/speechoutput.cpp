// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/speechoutput.h"

#include <utility>

namespace vx {

namespace {

const QString kReaderRuns = QStringLiteral("a felolvasás szünetel: képernyőolvasó fut");

} // namespace

SpeechOutput::SpeechOutput(std::unique_ptr<SpeechBackend> backend,
                           std::unique_ptr<ScreenReaderWatch> reader, std::FILE *err)
    : backend_(std::move(backend)), reader_(std::move(reader)), err_(err) {
    connect(backend_.get(), &SpeechBackend::ready, this, &SpeechOutput::opened);
    connect(backend_.get(), &SpeechBackend::unavailable, this, &SpeechOutput::failed);
    connect(backend_.get(), &SpeechBackend::finished, this, &SpeechOutput::finished);
    if (reader_)
        connect(reader_.get(), &ScreenReaderWatch::changed, this, &SpeechOutput::readerChanged);
}

SpeechOutput::~SpeechOutput() {
    // The callbacks belong to windows that may be gone by now.
    current_ = {};
    after_.clear();
    // The backend goes first: its connection may still report to this object.
    backend_.reset();
}

void SpeechOutput::start() {
    if (started_)
        return;
    started_ = true;
    if (reader_)
        reader_->start();
    if (reader_ && reader_->running())
        tell(kReaderRuns);
    else
        open();
}

bool SpeechOutput::silent() const {
    return !started_ || state_ == State::Unavailable || (reader_ && reader_->running());
}

bool SpeechOutput::say(const QString &text, std::function<void()> said) {
    if (silent())
        return false;
    cutAll();
    speakNow({text, std::move(said)});
    return true;
}

void SpeechOutput::sayAfter(const QString &text) {
    if (silent())
        return;
    if (currentId_ == 0 && !pending_)
        speakNow({text, {}});
    else
        after_.push_back(text);
}

void SpeechOutput::speakNow(Message message) {
    current_ = std::move(message);
    if (state_ != State::Open) {
        // The last message that comes meanwhile is the one the child waits for.
        pending_ = true;
        open();
        return;
    }
    currentId_ = ++lastId_;
    if (backend_->speak(currentId_, current_.text))
        return;
    // The server went away (it ends when idle for long, or was restarted): anew, in the
    // background.
    currentId_ = 0;
    pending_ = true;
    state_ = State::Closed;
    open();
}

void SpeechOutput::cutAll() {
    after_.clear();
    if (currentId_ != 0)
        backend_->stop();
    currentId_ = 0;
    pending_ = false;
    if (auto said = std::exchange(current_.said, {}))
        said();
    current_ = {};
}

void SpeechOutput::finished(quint64 id) {
    if (id == 0 || id != currentId_)
        return;
    currentId_ = 0;
    const Message done = std::exchange(current_, {});
    if (!after_.empty()) {
        const QString next = after_.front();
        after_.pop_front();
        speakNow({next, {}});
    }
    if (done.said)
        done.said();
}

void SpeechOutput::open() {
    if (state_ == State::Opening || state_ == State::Open || state_ == State::Unavailable)
        return;
    state_ = State::Opening;
    backend_->open();
}

void SpeechOutput::opened() {
    state_ = State::Open;
    if (!pending_)
        return;
    pending_ = false;
    if (silent()) {
        cutAll();
        return;
    }
    speakNow(std::exchange(current_, {}));
}

void SpeechOutput::failed(const QString &why, const QString &sentence) {
    const bool first = state_ != State::Unavailable && !told_.contains(why);
    state_ = State::Unavailable;
    cutAll();
    tell(why);
    if (first)
        emit cannotSpeak(sentence);
}

void SpeechOutput::readerChanged(bool running) {
    if (!started_)
        return;
    if (running) {
        // What is still being said would run into the reader's first words.
        cutAll();
        tell(kReaderRuns);
    } else {
        open();
    }
}

void SpeechOutput::tell(const QString &why) {
    if (told_.contains(why))
        return;
    told_ << why;
    const QByteArray line = QStringLiteral("vendrix: %1\n").arg(why).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), err_);
    std::fflush(err_);
}

} // namespace vx
