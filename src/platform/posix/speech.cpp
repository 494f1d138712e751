// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/speech.h"

#include <QHash>
#include <QPointer>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <libspeechd.h>
#include <mutex>
#include <pthread.h>
#include <utility>

namespace vx {

namespace {

// The library's notices carry no pointer of ours, and come on its own thread: they reach the one
// connection's owner through this.
std::mutex ownerLock;
QPointer<SpeechDispatcher> owner;

void messageOut(size_t msgId, size_t, SPDNotificationType) {
    const std::lock_guard<std::mutex> lock(ownerLock);
    if (SpeechDispatcher *o = owner.data())
        QMetaObject::invokeMethod(o, "messageOut", Qt::QueuedConnection, Q_ARG(int, int(msgId)));
}

// The library writes to the server's socket with write(): a server that went away would end the
// program with SIGPIPE. While one of these lives the signal is held back on this thread and
// dropped, and the write fails instead.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~NoBrokenPipeSignal() {
        sigset_t pending;
        sigpending(&pending);
        if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{0, 0};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    NoBrokenPipeSignal(const NoBrokenPipeSignal &) = delete;
    NoBrokenPipeSignal &operator=(const NoBrokenPipeSignal &) = delete;

private:
    sigset_t pipe_, old_;
    bool pendingBefore_ = false;
};

bool isHungarian(const char *language) {
    // "hu", or "hu" with a region: "hu-HU", "hu_HU".
    return language && qstrnicmp(language, "hu", 2) == 0 &&
           (language[2] == '\0' || language[2] == '-' || language[2] == '_');
}

// Whether the output module in use has a Hungarian voice.
bool speaksHungarian(SPDConnection *c) {
    SPDVoice **voices = spd_list_synthesis_voices(c);
    bool found = false;
    for (SPDVoice **v = voices; v && *v && !found; ++v)
        found = isHungarian((*v)->language);
    if (voices)
        free_spd_voices(voices);
    return found;
}

const QString kInstall = QStringLiteral(
    "\n\nA felolvasáshoz telepítse a speech-dispatcher és a speech-dispatcher-espeak-ng "
    "csomagot. Addig a program felolvasás nélkül működik.");

// A connection in Hungarian, or why there is none.
struct Opened {
    SPDConnection *spd = nullptr;
    QString why, remedy;
};

// Slow where the server has to be started first: run away from the windows.
Opened openServer() {
    const NoBrokenPipeSignal guard;
    char *error = nullptr;
    // Started by the library when none runs yet, as every client of the desktop's server does.
    SPDConnection *c =
        spd_open2("vendrix", "felolvasas", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (!c) {
        const QString detail = error ? QString::fromLocal8Bit(error).trimmed() : QString();
        std::free(error);
        return {nullptr,
                QStringLiteral("nem olvas fel: nem érhető el a beszédszerver (speech-dispatcher)") +
                    (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail),
                QStringLiteral("A Vendrix nem tud felolvasni: nem éri el a beszédszervert.") +
                    kInstall};
    }
    std::free(error);
    bool hungarian = speaksHungarian(c);
    // The default module may speak other languages only; another one may have the voice.
    if (!hungarian) {
        char *const current = spd_get_output_module(c);
        if (char **modules = spd_list_modules(c)) {
            for (char **m = modules; *m && !hungarian; ++m)
                if (!current || qstrcmp(*m, current) != 0)
                    hungarian = spd_set_output_module(c, *m) == 0 && speaksHungarian(c);
            free_spd_modules(modules);
        }
        std::free(current);
    }
    if (!hungarian) {
        spd_close(c);
        return {nullptr,
                QStringLiteral("nem olvas fel: a beszédszervernek nincs magyar hangja "
                               "(a speech-dispatcher-espeak-ng csomag adja)"),
                QStringLiteral("A Vendrix nem tud felolvasni: a beszédszervernek nincs magyar "
                               "hangja.") +
                    kInstall};
    }
    spd_set_language(c, "hu");
    // Punctuation is for readers of text: a child hears the sentence, not its marks.
    spd_set_punctuation(c, SPD_PUNCT_NONE);
    // The end of each message, or its cutting off, is what a countdown waits for.
    c->callback_end = c->callback_cancel = messageOut;
    spd_set_notification_on(c, SPD_END);
    spd_set_notification_on(c, SPD_CANCEL);
    return {c, {}, {}};
}

} // namespace

struct SpeechDispatcher::Connection {
    SPDConnection *spd = nullptr;
    QThread *opening = nullptr;
    Opened opened;                // written by the opening thread, read once it has finished
    QHash<int, quint64> messages; // the server's number of each message said, and ours
};

SpeechDispatcher::SpeechDispatcher() : connection_(std::make_unique<Connection>()) {
    const std::lock_guard<std::mutex> lock(ownerLock);
    owner = this;
}

SpeechDispatcher::~SpeechDispatcher() {
    {
        const std::lock_guard<std::mutex> lock(ownerLock);
        owner = nullptr;
    }
    if (QThread *thread = std::exchange(connection_->opening, nullptr)) {
        thread->wait();
        delete thread;
        connection_->spd = connection_->opened.spd;
    }
    disconnectFromServer();
}

void SpeechDispatcher::open() {
    if (connection_->spd || connection_->opening)
        return;
    Connection *c = connection_.get();
    c->opening = QThread::create([c] { c->opened = openServer(); });
    connect(c->opening, &QThread::finished, this, &SpeechDispatcher::opened);
    c->opening->start();
}

void SpeechDispatcher::opened() {
    QThread *thread = std::exchange(connection_->opening, nullptr);
    thread->wait();
    delete thread;
    const Opened opened = std::exchange(connection_->opened, {});
    if (!opened.spd) {
        emit unavailable(opened.why, opened.remedy);
        return;
    }
    connection_->spd = opened.spd;
    emit ready();
}

void SpeechDispatcher::disconnectFromServer() {
    if (!connection_->spd)
        return;
    const NoBrokenPipeSignal guard;
    spd_close(connection_->spd);
    connection_->spd = nullptr;
    connection_->messages.clear();
}

bool SpeechDispatcher::speak(quint64 id, const QString &text) {
    if (!connection_->spd)
        return false;
    const QByteArray utf8 = text.toUtf8();
    const NoBrokenPipeSignal guard;
    const int msgId = spd_say(connection_->spd, SPD_TEXT, utf8.constData());
    if (msgId >= 0) {
        connection_->messages.insert(msgId, id);
        return true;
    }
    disconnectFromServer();
    return false;
}

void SpeechDispatcher::stop() {
    if (!connection_->spd)
        return;
    const NoBrokenPipeSignal guard;
    // A child who answers fast never waits for the end of the last message.
    spd_cancel(connection_->spd);
    // Its notice still comes, and means nothing now.
    connection_->messages.clear();
}

void SpeechDispatcher::messageOut(int msgId) {
    const auto found = connection_->messages.constFind(msgId);
    if (found == connection_->messages.cend())
        return;
    const quint64 id = found.value();
    connection_->messages.erase(found);
    emit finished(id);
}

std::unique_ptr<SpeechBackend> systemSpeech() {
    return std::make_unique<SpeechDispatcher>();
}

} // namespace vx
