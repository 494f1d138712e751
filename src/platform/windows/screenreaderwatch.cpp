// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/speech.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>
#include <windows.h>

namespace vx {

namespace {

// A screen reader (Narrator, NVDA, JAWS) sets the system's screen reader flag while it runs;
// Windows tells every top-level window when it changes; a reader that changes it without telling
// is caught by a look every few seconds.
class WindowsReaderWatch : public ScreenReaderWatch, public QAbstractNativeEventFilter {
public:
    ~WindowsReaderWatch() override {
        if (started_ && QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    void start() override {
        if (started_)
            return;
        started_ = true;
        running_ = flag();
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installNativeEventFilter(this);
        auto *again = new QTimer(this);
        connect(again, &QTimer::timeout, this, &WindowsReaderWatch::look);
        again->start(kLookMs);
    }
    bool running() const override { return running_; }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->wParam == SPI_SETSCREENREADER)
            look();
        return false;
    }

private:
    static constexpr int kLookMs = 3000;

    void look() {
        const bool now = flag();
        if (now == running_)
            return;
        running_ = now;
        emit changed(running_);
    }

    static bool flag() {
        BOOL on = FALSE;
        return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
    }

    bool started_ = false;
    bool running_ = false;
};

} // namespace

std::unique_ptr<ScreenReaderWatch> systemScreenReaderWatch() {
    return std::make_unique<WindowsReaderWatch>();
}

} // namespace vx
