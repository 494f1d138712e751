// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/speech.h"

#include "platform/preferredspeech.h"
#include "platform/windows/espeakspeech.h"

#include <QCoreApplication>
#include <QTimer>
#include <windows.h>
// The GUIDs of SAPI defined here, after windows.h as these need it
#include <initguid.h>
#include <sapi.h>

namespace vx {

namespace {

// The voices' categories, in the order they are tried: the classic SAPI voices,
// then the system's speech packs, whose voices SAPI speaks with as well.
const wchar_t *const kVoiceCategories[] = {
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices",
    L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech_OneCore\\Voices",
};
// Hungarian, as SAPI writes a language: its Windows language id in hexadecimal.
const wchar_t kHungarian[] = L"Language=40E";

template <class T> void release(T *&p) {
    if (p)
        p->Release();
    p = nullptr;
}

// Whether the token's own attributes name Hungarian among its languages ("40E", or a list such
// as "40E;409"): an enumeration that ignores the filter (Wine's does) must not pass another voice.
bool speaksHungarian(ISpObjectToken *token) {
    ISpDataKey *attributes = nullptr;
    if (FAILED(token->OpenKey(L"Attributes", &attributes)) || !attributes)
        return false;
    wchar_t *value = nullptr;
    bool hungarian = false;
    if (SUCCEEDED(attributes->GetStringValue(L"Language", &value)) && value) {
        for (const QString &id : QString::fromWCharArray(value).split(u';'))
            hungarian = hungarian || id.trimmed().compare(u"40E", Qt::CaseInsensitive) == 0;
        CoTaskMemFree(value);
    }
    release(attributes);
    return hungarian;
}

// A Hungarian voice's token from one category, or none.
ISpObjectToken *hungarianVoice(const wchar_t *category) {
    ISpObjectTokenCategory *cat = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
                                IID_ISpObjectTokenCategory, reinterpret_cast<void **>(&cat))))
        return nullptr;
    ISpObjectToken *found = nullptr;
    IEnumSpObjectTokens *tokens = nullptr;
    if (SUCCEEDED(cat->SetId(category, FALSE)) &&
        SUCCEEDED(cat->EnumTokens(kHungarian, nullptr, &tokens)) && tokens) {
        ISpObjectToken *token = nullptr;
        ULONG fetched = 0;
        while (!found && tokens->Next(1, &token, &fetched) == S_OK && fetched == 1) {
            if (speaksHungarian(token))
                found = token;
            else
                release(token);
        }
    }
    release(tokens);
    release(cat);
    return found;
}

// What an event holds besides its numbers is the receiver's to free.
void clear(SPEVENT &e) {
    switch (e.elParamType) {
    case SPET_LPARAM_IS_TOKEN:
    case SPET_LPARAM_IS_OBJECT:
        if (e.lParam)
            reinterpret_cast<IUnknown *>(e.lParam)->Release();
        break;
    case SPET_LPARAM_IS_POINTER:
    case SPET_LPARAM_IS_STRING:
        CoTaskMemFree(reinterpret_cast<void *>(e.lParam));
        break;
    default:
        break;
    }
    e.lParam = 0;
}

void __stdcall notified(WPARAM, LPARAM self) {
    reinterpret_cast<SapiSpeech *>(self)->events();
}

} // namespace

SapiSpeech::SapiSpeech() {
    // Qt's windows platform has the thread in a single-threaded apartment
    // already; this only counts one more user of it.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(hr);
}

SapiSpeech::~SapiSpeech() {
    if (voice_) {
        voice_->SetNotifySink(nullptr);
        voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    }
    release(voice_);
    if (comStarted_)
        CoUninitialize();
}

// Quick enough to do here; answered from the event loop all the same, as a
// server's would be.
void SapiSpeech::open() {
    QTimer::singleShot(0, this, &SapiSpeech::opened);
}

void SapiSpeech::opened() {
    release(voice_);
    streams_.clear();
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                reinterpret_cast<void **>(&voice_))) ||
        !voice_) {
        voice_ = nullptr;
        emit unavailable(QStringLiteral("a Windows beszédszolgáltatása (SAPI) nem érhető el"),
                         QStringLiteral("A felolvasás nem működik: a Windows beszédszolgáltatása "
                                        "nem érhető el ezen a gépen."));
        return;
    }
    // A voice that is listed but cannot be started (its engine gone) gives way to the next.
    bool chosen = false, listed = false;
    for (const wchar_t *category : kVoiceCategories) {
        ISpObjectToken *voice = hungarianVoice(category);
        listed = listed || voice;
        chosen = voice && SUCCEEDED(voice_->SetVoice(voice));
        release(voice);
        if (chosen)
            break;
    }
    if (!chosen) {
        release(voice_);
        emit unavailable(listed
                             ? QStringLiteral("a Windows magyar hangja nem indul el")
                             : QStringLiteral("nincs magyar hang a Windows beszédhangjai között"),
                         QStringLiteral("A felolvasáshoz magyar beszédhang kell: a Windows "
                                        "Beállítások, Idő és nyelv, Beszéd oldalán adható hozzá."));
        return;
    }
    // The end of each stream, told through SAPI's message window on this thread.
    const ULONGLONG interest = SPFEI(SPEI_END_INPUT_STREAM);
    if (FAILED(voice_->SetInterest(interest, interest)) ||
        FAILED(voice_->SetNotifyCallbackFunction(&notified, 0, reinterpret_cast<LPARAM>(this)))) {
        release(voice_);
        emit unavailable(QStringLiteral("a Windows beszédszolgáltatása nem jelzi a mondatok végét"),
                         QStringLiteral("A felolvasás nem működik: a Windows "
                                        "beszédszolgáltatása nem válaszol."));
        return;
    }
    emit ready();
}

bool SapiSpeech::speak(quint64 id, const QString &text) {
    if (!voice_)
        return false;
    ULONG stream = 0;
    const std::wstring words = text.toStdWString();
    // Plain text, never read as SAPI's markup. Nothing is being said now: the output stops the
    // last message first.
    if (FAILED(voice_->Speak(words.c_str(), SPF_ASYNC | SPF_IS_NOT_XML, &stream)))
        return false;
    streams_[stream] = id;
    return true;
}

void SapiSpeech::stop() {
    // What is cut off here is not told as finished.
    streams_.clear();
    if (voice_)
        voice_->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
}

void SapiSpeech::events() {
    if (!voice_)
        return;
    SPEVENT e{};
    ULONG fetched = 0;
    while (voice_ && voice_->GetEvents(1, &e, &fetched) == S_OK && fetched == 1) {
        const auto kind = SPEVENTENUM(e.eEventId);
        const ULONG stream = e.ulStreamNum;
        clear(e);
        if (kind != SPEI_END_INPUT_STREAM)
            continue;
        const auto it = streams_.find(stream);
        if (it == streams_.end())
            continue;
        const quint64 id = it->second;
        streams_.erase(it);
        emit finished(id);
    }
}

// Windows' own Hungarian voice where there is one; otherwise the one that comes with the program,
// its data beside the program.
std::unique_ptr<SpeechBackend> systemSpeech() {
    return std::make_unique<PreferredSpeech>(
        std::make_unique<SapiSpeech>(),
        std::make_unique<EspeakSpeech>(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/espeak-ng-data"),
                                       systemPcmOutput()));
}

} // namespace vx
