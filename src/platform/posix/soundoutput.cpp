// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/posix/soundoutput.h"

#include <chrono>
#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace vx {

namespace {

// A cue asked for while the connection is being made plays once it is made, unless that took so
// long that the cue would no longer belong to what the child did.
constexpr auto kPendingLimit = std::chrono::milliseconds(800);

// Holds the main loop's lock for a scope: every call into the library from the program's thread
// needs it; the library's callbacks run with it held.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop *loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    pa_threaded_mainloop *loop_;
};

bool usable(pa_context *c) {
    return c && PA_CONTEXT_IS_GOOD(pa_context_get_state(c));
}

} // namespace

struct PulseOutput::State {
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;  // the cue on the server, if any
    const Cue *current = nullptr; // the cue the stream was made for
    const Cue *pending = nullptr;
    std::chrono::steady_clock::time_point pendingSince;
    QString playing;
    int connections = 0;

    // Everything below runs with the loop's lock held.

    void connect() {
        if (context) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
        }
        pa_proplist *props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Vendrix");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "hu.vendrix.Vendrix");
        context =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Vendrix", props);
        pa_proplist_free(props);
        if (!context)
            return;
        pa_context_set_state_callback(context, &State::contextChanged, this);
        // A drill program does not start a sound server of its own; the desktop runs one.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_unref(context);
            context = nullptr;
        }
    }

    void stop() {
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        playing.clear();
    }

    void play(const Cue &cue) {
        stop();
        const pa_sample_spec format{PA_SAMPLE_S16LE, uint32_t(cue.rate), uint8_t(cue.channels)};
        if (!pa_sample_spec_valid(&format))
            return;
        pa_proplist *props = pa_proplist_new();
        // Heard as the desktop's event sounds are, with their volume.
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "event");
        pa_proplist_sets(props, PA_PROP_MEDIA_NAME, cue.name.toUtf8().constData());
        stream = pa_stream_new_with_proplist(context, "cue", &format, nullptr, props);
        pa_proplist_free(props);
        if (!stream)
            return;
        current = &cue;
        pa_stream_set_state_callback(stream, &State::streamChanged, this);
        if (pa_stream_connect_playback(stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr,
                                       nullptr) < 0) {
            stop();
            return;
        }
        playing = cue.name;
    }

    static void contextChanged(pa_context *c, void *self) {
        auto *s = static_cast<State *>(self);
        if (c != s->context)
            return;
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            ++s->connections;
            if (s->pending && std::chrono::steady_clock::now() - s->pendingSince < kPendingLimit)
                s->play(*s->pending);
            s->pending = nullptr;
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            // The server has gone: so has the stream. The next cue connects again.
            s->pending = nullptr;
            s->playing.clear();
            break;
        default:
            break;
        }
    }

    static void streamChanged(pa_stream *stream, void *self) {
        auto *s = static_cast<State *>(self);
        if (stream != s->stream)
            return;
        switch (pa_stream_get_state(stream)) {
        case PA_STREAM_READY: {
            // The whole cue at once: it is short, and the server queues what it has not asked
            // for yet. Draining starts it even below the stream's prebuffering threshold.
            const QByteArray &samples = s->current->samples;
            pa_stream_write(stream, samples.constData(), size_t(samples.size()), nullptr, 0,
                            PA_SEEK_RELATIVE);
            if (pa_operation *o = pa_stream_drain(stream, &State::drained, self))
                pa_operation_unref(o);
            break;
        }
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            s->playing.clear();
            break;
        default:
            break;
        }
    }

    static void drained(pa_stream *stream, int, void *self) {
        auto *s = static_cast<State *>(self);
        // Played out: a stream left open would keep the sound device awake between cues.
        if (stream == s->stream)
            s->stop();
    }
};

PulseOutput::PulseOutput() : d_(std::make_unique<State>()) {
    d_->loop = pa_threaded_mainloop_new();
    if (!d_->loop)
        return;
    pa_threaded_mainloop_set_name(d_->loop, "vendrix-sound");
    if (pa_threaded_mainloop_start(d_->loop) < 0) {
        pa_threaded_mainloop_free(d_->loop);
        d_->loop = nullptr;
        return;
    }
    // Connected ahead, so the first cue need not wait for it.
    const Locked lock(d_->loop);
    d_->connect();
}

PulseOutput::~PulseOutput() {
    if (!d_->loop)
        return;
    {
        const Locked lock(d_->loop);
        d_->stop();
        if (d_->context) {
            pa_context_set_state_callback(d_->context, nullptr, nullptr);
            pa_context_disconnect(d_->context);
            pa_context_unref(d_->context);
            d_->context = nullptr;
        }
    }
    pa_threaded_mainloop_stop(d_->loop);
    pa_threaded_mainloop_free(d_->loop);
}

void PulseOutput::start(const Cue &cue) {
    if (!d_->loop)
        return;
    const Locked lock(d_->loop);
    d_->stop();
    d_->pending = nullptr;
    if (!usable(d_->context))
        d_->connect();
    if (!d_->context)
        return;
    if (pa_context_get_state(d_->context) == PA_CONTEXT_READY) {
        d_->play(cue);
    } else {
        d_->pending = &cue;
        d_->pendingSince = std::chrono::steady_clock::now();
    }
}

QString PulseOutput::playing() const {
    if (!d_->loop)
        return {};
    const Locked lock(d_->loop);
    return d_->playing;
}

int PulseOutput::connections() const {
    if (!d_->loop)
        return 0;
    const Locked lock(d_->loop);
    return d_->connections;
}

} // namespace vx
