// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/espeakspeech.h"

#include <QDir>
#include <QFileInfo>
#include <windows.h>
// The library is linked in whole, not imported from a DLL.
#define LIBESPEAK_NG_EXPORT
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace vx {

namespace {

// eSpeak NG keeps one state for the whole process: one synthesis at a time, and it is set up
// once, for one data folder.
std::mutex engineLock;
QString engineData; // the folder it was set up with; empty before

// eSpeak NG opens its files by 8-bit names in the system's code page: a short name keeps a
// folder under a user name of other letters reachable.
QByteArray nativePath(const QString &folder) {
    const std::wstring wide = QDir::toNativeSeparators(folder).toStdWString();
    wchar_t shortName[MAX_PATH];
    const DWORD n = GetShortPathNameW(wide.c_str(), shortName, MAX_PATH);
    const std::wstring use = n > 0 && n < MAX_PATH ? std::wstring(shortName, n) : wide;
    const int size =
        WideCharToMultiByte(CP_ACP, 0, use.c_str(), int(use.size()), nullptr, 0, nullptr, nullptr);
    QByteArray out(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, use.c_str(), int(use.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

QString statusText(espeak_ng_STATUS status) {
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

const QString kReinstall = QStringLiteral(
    " Telepítse újra a Vendrixet, vagy adjon a Windowshoz magyar beszédhangot: Beállítások, "
    "Idő és nyelv, Beszéd (a „Microsoft Szabolcs” hang). Addig a program felolvasás nélkül "
    "működik.");

} // namespace

struct EspeakCallback {
    static int piece(short *samples, int count, espeak_EVENT *events) {
        auto *self = static_cast<EspeakSpeech *>(events ? events->user_data : nullptr);
        if (!self)
            return 1;
        return self->piece(reinterpret_cast<qint16 *>(samples), count) ? 0 : 1;
    }
};

QStringList EspeakSpeech::dataFiles() {
    return {QStringLiteral("phontab"),  QStringLiteral("phonindex"),
            QStringLiteral("phondata"), QStringLiteral("intonations"),
            QStringLiteral("hu_dict"),  QStringLiteral("lang/urj/hu")};
}

EspeakSpeech::EspeakSpeech(const QString &data, std::unique_ptr<PcmOutput> output)
    : data_(data), output_(std::move(output)) {}

EspeakSpeech::~EspeakSpeech() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        quit_ = true;
        ++asked_;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    // The output goes while nothing writes to it any more.
    output_.reset();
}

void EspeakSpeech::open() {
    if (state_ == State::Opening || state_ == State::Open || state_ == State::Unavailable)
        return;
    state_ = State::Opening;
    // Setting up reads its data, a few hundred kilobytes: on the worker, like everything of it.
    worker_ = std::thread([this] { run(); });
}

void EspeakSpeech::started(bool ok, const QString &why, const QString &sentence) {
    if (!ok) {
        state_ = State::Unavailable;
        if (worker_.joinable())
            worker_.join();
        emit unavailable(why, sentence);
        return;
    }
    state_ = State::Open;
    emit ready();
}

bool EspeakSpeech::speak(quint64 id, const QString &text) {
    if (state_ != State::Open)
        return false;
    // Cut off by a new message, which is not a stop(): its end is told.
    if (const quint64 cut = std::exchange(current_, id))
        QMetaObject::invokeMethod(
            this, [this, cut] { emit finished(cut); }, Qt::QueuedConnection);
    {
        const std::lock_guard<std::mutex> guard(lock_);
        next_ = Request{id, text.toUtf8()};
        ++asked_;
    }
    wake_.notify_all();
    return true;
}

void EspeakSpeech::stop() {
    if (state_ != State::Open)
        return;
    current_ = 0;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        next_.reset();
        ++asked_;
    }
    wake_.notify_all();
}

void EspeakSpeech::heard(quint64 id) {
    if (id == 0 || id != current_)
        return;
    current_ = 0;
    emit finished(id);
}

bool EspeakSpeech::begin(QString *why, QString *sentence) {
    for (const QString &f : dataFiles())
        if (!QFileInfo(QDir(data_).filePath(f)).isFile()) {
            *why = QStringLiteral("a beszédhang adata hiányzik: %1")
                       .arg(QDir::toNativeSeparators(QDir(data_).filePath(f)));
            *sentence = QStringLiteral("A Vendrix nem tud felolvasni: hiányoznak a beszédhangja "
                                       "fájljai (az espeak-ng-data mappából).") +
                        kReinstall;
            return false;
        }
    {
        const std::lock_guard<std::mutex> guard(engineLock);
        if (engineData.isEmpty()) {
            espeak_ng_InitializePath(nativePath(data_).constData());
            espeak_ng_ERROR_CONTEXT context = nullptr;
            espeak_ng_STATUS status = espeak_ng_Initialize(&context);
            espeak_ng_ClearErrorContext(&context);
            if (status == ENS_OK)
                status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 20, nullptr);
            if (status == ENS_OK)
                status = espeak_ng_SetVoiceByName("hu");
            if (status != ENS_OK) {
                *why = QStringLiteral("az eSpeak NG nem indult el: %1").arg(statusText(status));
                *sentence = QStringLiteral("A Vendrix nem tud felolvasni: a beszédhangja nem "
                                           "indult el.") +
                            kReinstall;
                return false;
            }
            espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
            // A child hears the sentence, not its marks.
            espeak_ng_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
            espeak_SetSynthCallback(&EspeakCallback::piece);
            engineData = data_;
        }
    }
    QString noSound;
    if (!output_->open(espeak_ng_GetSampleRate(), &noSound)) {
        *why = QStringLiteral("nem olvas fel: %1").arg(noSound);
        *sentence = QStringLiteral(
            "A Vendrix nem tud felolvasni: a gépen nincs hangkimenet. Csatlakoztasson "
            "hangszórót vagy fejhallgatót, és indítsa újra a programot. Addig a program "
            "felolvasás nélkül működik.");
        return false;
    }
    return true;
}

void EspeakSpeech::run() {
    // It keeps the sound device fed, a block every 20 ms: a busy window must not hold it up.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    QString why, sentence;
    const bool ok = begin(&why, &sentence);
    QMetaObject::invokeMethod(
        this, [this, ok, why, sentence] { started(ok, why, sentence); }, Qt::QueuedConnection);
    if (!ok)
        return;
    quint64 saying = 0; // synthesised in whole, waiting to be heard to its end
    for (;;) {
        std::optional<Request> request;
        bool asked = false;
        {
            std::unique_lock<std::mutex> guard(lock_);
            if (!quit_ && asked_ == taken_ && saying == 0 && output_->drained())
                wake_.wait(guard, [this] { return quit_ || asked_ != taken_; });
            if (quit_)
                return;
            if (asked_ != taken_) {
                taken_ = asked_;
                request = std::exchange(next_, std::nullopt);
                asked = true;
            }
        }
        if (asked) {
            // Whatever is heard now is over: the last message, or the tail of a cut one.
            output_->cut();
            saying = 0;
            if (request && synthesise(*request))
                saying = request->id;
            continue;
        }
        if (saying != 0 && output_->drained()) {
            QMetaObject::invokeMethod(
                this, [this, id = saying] { heard(id); }, Qt::QueuedConnection);
            saying = 0;
            continue;
        }
        output_->wait(10);
    }
}

bool EspeakSpeech::synthesise(const Request &request) {
    const std::lock_guard<std::mutex> guard(engineLock);
    // A few milliseconds of fade-in: the first sample is never a jump.
    fadeIn_ = espeak_ng_GetSampleRate() / 500;
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(request.utf8.constData(), size_t(request.utf8.size()) + 1, 0,
                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, this);
    if (status == ENS_SPEECH_STOPPED)
        return false;
    if (status != ENS_OK)
        ++failures_;
    return asked_ == taken_;
}

bool EspeakSpeech::piece(qint16 *samples, int count) {
    if (asked_ != taken_)
        return false;
    if (samples && count > 0) {
        // The whole fade-in fits into the first piece, which is 20 ms.
        if (fadeIn_ > 0) {
            ramp(samples, std::min<qsizetype>(fadeIn_, count), 0.0, 1.0);
            fadeIn_ = 0;
        }
        output_->write(samples, count);
    }
    return true;
}

} // namespace vx
