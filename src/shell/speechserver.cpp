// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/speechserver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <libspeechd.h>
#include <pthread.h>
#include <utility>

namespace vx {

namespace {

// The accessibility bus's launcher, which says whether a screen reader runs.
const QString kA11yService = QStringLiteral("org.a11y.Bus");
const QString kA11yPath = QStringLiteral("/org/a11y/bus");
const QString kA11yStatus = QStringLiteral("org.a11y.Status");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kScreenReader = QStringLiteral("ScreenReaderEnabled");

bool asBool(const QVariant &v) {
    return v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant().toBool() : v.toBool();
}

const QString kReaderRuns = QStringLiteral("a felolvasás szünetel: képernyőolvasó fut");

bool screenReaderRunning() {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kA11yService, kA11yPath, kProperties, QStringLiteral("Get"));
    get << kA11yStatus << kScreenReader;
    // Asking must not start the accessibility bus where the desktop runs none.
    get.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return asBool(reply.arguments().front());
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

// A connection in Hungarian, or why there is none.
struct Opened {
    SPDConnection *spd = nullptr;
    QString why;
};

// Slow where the server has to be started first: run away from the windows.
Opened openServer() {
    const NoBrokenPipeSignal guard;
    char *error = nullptr;
    // Started by the library when none runs yet, as every client of the desktop's server does.
    SPDConnection *c =
        spd_open2("vendrix", "felolvasas", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    if (!c) {
        const QString detail = error ? QString::fromLocal8Bit(error).trimmed() : QString();
        std::free(error);
        return {nullptr,
                QStringLiteral("nem olvas fel: nem érhető el a beszédszerver (speech-dispatcher)") +
                    (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail)};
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
        return {nullptr, QStringLiteral("nem olvas fel: a beszédszervernek nincs magyar hangja "
                                        "(a speech-dispatcher-espeak-ng csomag adja)")};
    }
    spd_set_language(c, "hu");
    // Punctuation is for readers of text: a child hears the sentence, not its marks.
    spd_set_punctuation(c, SPD_PUNCT_NONE);
    return {c, {}};
}

} // namespace

struct SpeechServer::Connection {
    SPDConnection *spd = nullptr;
    QThread *opening = nullptr;
    Opened opened; // written by the opening thread, read once it has finished
};

SpeechServer::SpeechServer(std::FILE *err)
    : connection_(std::make_unique<Connection>()), err_(err) {}

SpeechServer::~SpeechServer() {
    if (QThread *thread = std::exchange(connection_->opening, nullptr)) {
        thread->wait();
        delete thread;
        connection_->spd = connection_->opened.spd;
    }
    disconnectFromServer();
}

void SpeechServer::start() {
    if (started_)
        return;
    started_ = true;
    QDBusConnection::sessionBus().connect(
        kA11yService, kA11yPath, kProperties, QStringLiteral("PropertiesChanged"), this,
        SLOT(accessibilityChanged(QString, QVariantMap, QStringList)));
    screenReader_ = screenReaderRunning();
    if (screenReader_)
        silent(kReaderRuns);
    else
        open();
}

void SpeechServer::accessibilityChanged(const QString &interface, const QVariantMap &changed,
                                        const QStringList &) {
    if (interface != kA11yStatus || !changed.contains(kScreenReader))
        return;
    screenReader_ = asBool(changed.value(kScreenReader));
    if (screenReader_) {
        pending_.clear();
        // What is still being said would run into the reader's first words.
        if (connection_->spd) {
            const NoBrokenPipeSignal guard;
            spd_cancel(connection_->spd);
        }
        silent(kReaderRuns);
    }
}

void SpeechServer::open() {
    if (connection_->spd || connection_->opening || unavailable_)
        return;
    Connection *c = connection_.get();
    c->opening = QThread::create([c] { c->opened = openServer(); });
    connect(c->opening, &QThread::finished, this, &SpeechServer::opened);
    c->opening->start();
}

void SpeechServer::opened() {
    QThread *thread = std::exchange(connection_->opening, nullptr);
    thread->wait();
    delete thread;
    const Opened opened = std::exchange(connection_->opened, {});
    if (!opened.spd) {
        unavailable_ = true;
        pending_.clear();
        silent(opened.why);
        return;
    }
    connection_->spd = opened.spd;
    // The last message that came meanwhile, which the child is waiting for.
    if (!pending_.isEmpty())
        say(std::exchange(pending_, {}));
}

void SpeechServer::disconnectFromServer() {
    if (!connection_->spd)
        return;
    const NoBrokenPipeSignal guard;
    spd_close(connection_->spd);
    connection_->spd = nullptr;
}

void SpeechServer::say(const QString &text) {
    if (!started_ || screenReader_ || unavailable_)
        return;
    if (!connection_->spd) {
        pending_ = text;
        open();
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    const NoBrokenPipeSignal guard;
    // A child who answers fast never waits for the end of the last message.
    spd_cancel(connection_->spd);
    if (spd_say(connection_->spd, SPD_TEXT, utf8.constData()) >= 0)
        return;
    // The server went away (it ends when idle for long, or was restarted): anew, in the
    // background.
    disconnectFromServer();
    pending_ = text;
    open();
}

void SpeechServer::silent(const QString &why) {
    if (told_.contains(why))
        return;
    told_ << why;
    const QByteArray line = QStringLiteral("vendrix: %1\n").arg(why).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), err_);
    std::fflush(err_);
}

} // namespace vx
