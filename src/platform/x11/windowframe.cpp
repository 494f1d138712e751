// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windowframe.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

namespace vx {

namespace {

// The window manager counts the screen's pixels; Qt's geometry is in scaled ones.
QMargins scaled(const QMargins &m, qreal ratio) {
    return QMargins(qRound(m.left() / ratio), qRound(m.top() / ratio), qRound(m.right() / ratio),
                    qRound(m.bottom() / ratio));
}

// Places the window and returns where.
QRect place(QWidget *window);

// How long after a showing a change in the window manager's word on the frame still moves the
// window: it answers within milliseconds; later, the child may already be using the window.
constexpr int kAnswerDeadlineMs = 1000;

// Follows what the window manager says about the frames of our windows (_NET_FRAME_EXTENTS, which
// it sets on each window when it frames it or when asked to beforehand), from the X events as
// they come, so nothing waits for the window manager.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
public:
    // The one watch of the application's X connection; none on another platform.
    static FrameWatch *instance() {
        static QPointer<FrameWatch> watch;
        if (!watch && qGuiApp)
            if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
                if (xcb_connection_t *c = x11->connection())
                    watch = new FrameWatch(c);
        return watch;
    }

    ~FrameWatch() override {
        if (ready_)
            xcb_ewmh_connection_wipe(&ewmh_);
    }

    // The frame last told for the window, in the screen's pixels.
    std::optional<QMargins> told(QWidget *window) const {
        const auto it = windows_.find(xcb_window_t(window->winId()));
        return it == windows_.end() ? std::nullopt : it->second.frame;
    }
    // The frame last told for any of our windows: they all ask for the same decorations, so it
    // is the best guess for one that is not framed yet.
    std::optional<QMargins> lastTold() const { return last_; }

    // The window is being shown: its frame, when it arrives within the deadline, places it again.
    // A window manager is asked only for a window whose frame it has not told yet, and every time
    // until it does.
    void follow(QWidget *window) {
        if (!ready_)
            return;
        const auto id = xcb_window_t(window->winId());
        Followed &f = windows_[id];
        f.window = window;
        f.until = QDeadlineTimer(kAnswerDeadlineMs);
        if (!f.frame)
            f.frame = read(id);
        if (f.frame) {
            last_ = f.frame;
            return;
        }
        const Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(ewmh_.connection, xcb_get_geometry(ewmh_.connection, id),
                                   nullptr),
            &std::free);
        for (int screen = 0; geometry && screen < ewmh_.nb_screens; ++screen)
            if (ewmh_.screens[screen]->root == geometry->root)
                xcb_ewmh_request_frame_extents(&ewmh_, screen, id);
        xcb_flush(ewmh_.connection);
    }

    // Where the window was put last.
    void placed(QWidget *window, const QRect &at) {
        const auto it = windows_.find(xcb_window_t(window->winId()));
        if (it != windows_.end())
            it->second.placed = at;
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->atom != ewmh_._NET_FRAME_EXTENTS || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        const auto it = windows_.find(change->window);
        if (it == windows_.end())
            return false;
        Followed &f = it->second;
        // A window manager clears the frame of a window it lets go when the window is hidden; the
        // window comes back with the frame it had.
        if (f.frame && !(f.window && f.window->isVisible()))
            return false;
        const std::optional<QMargins> frame = read(change->window);
        if (!frame)
            return false;
        // The first word on a window comes as the window manager frames it, before the window is
        // seen, however late a busy machine lets it come.
        const bool first = !f.frame;
        f.frame = last_ = frame;
        if (f.window && f.window->isVisible() && (first || !f.until.hasExpired())) {
            // After Qt has taken the event in: the window manager's own placement comes with it.
            QTimer::singleShot(0, f.window, [this, window = f.window] {
                if (window && window->isVisible())
                    placed(window, place(window));
            });
        }
        return false;
    }

private:
    template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

    struct Followed {
        QPointer<QWidget> window;
        QDeadlineTimer until;
        std::optional<QMargins> frame;
        QRect placed;
    };

    explicit FrameWatch(xcb_connection_t *c) : QObject(qGuiApp) {
        xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(c, &ewmh_);
        ready_ = cookies && xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr);
        if (!ready_)
            return;
        QCoreApplication::instance()->installNativeEventFilter(this);
        for (QScreen *screen : QGuiApplication::screens())
            watchWorkArea(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &FrameWatch::watchWorkArea);
    }

    // A window manager tells the work area in its own time, which on a busy machine can be after
    // it framed a window that was placed on the whole screen meanwhile; a panel can also come
    // later. A window still where it was put is placed on the new area; one the child moved
    // stays.
    void watchWorkArea(QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            for (auto &[id, f] : windows_) {
                QWidget *window = f.window;
                if (!window || !window->isVisible())
                    continue;
                const QPoint off = window->geometry().topLeft() - f.placed.topLeft();
                if (qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2)
                    placed(window, place(window));
            }
        });
    }

    std::optional<QMargins> read(xcb_window_t window) {
        xcb_ewmh_get_extents_reply_t e{};
        if (!xcb_ewmh_get_frame_extents_reply(&ewmh_, xcb_ewmh_get_frame_extents(&ewmh_, window),
                                              &e, nullptr))
            return std::nullopt;
        return QMargins(int(e.left), int(e.top), int(e.right), int(e.bottom));
    }

    xcb_ewmh_connection_t ewmh_{};
    bool ready_ = false;
    std::unordered_map<xcb_window_t, Followed> windows_;
    std::optional<QMargins> last_;
};

} // namespace

std::optional<QMargins> knownFrameMargins(QWidget *window) {
    const FrameWatch *watch = FrameWatch::instance();
    const std::optional<QMargins> m = watch ? watch->told(window) : std::nullopt;
    if (!m)
        return m;
    return scaled(*m, window->devicePixelRatio());
}

namespace {

QRect place(QWidget *window) {
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window->geometry();
    const FrameWatch *watch = FrameWatch::instance();
    const QRect client = window->geometry();
    std::optional<QMargins> frame = knownFrameMargins(window);
    if (!frame && watch && watch->lastTold())
        frame = scaled(*watch->lastTold(), window->devicePixelRatio());
    if (!frame) {
        // Qt's own idea, which is nothing before the window was first framed.
        const QRect qtFrame = window->frameGeometry();
        frame = QMargins(client.left() - qtFrame.left(), client.top() - qtFrame.top(),
                         qtFrame.right() - client.right(), qtFrame.bottom() - client.bottom());
    }
    const QRect area = screen->availableGeometry();
    QRect outer = QRect(QPoint(), client.size()).marginsAdded(*frame);
    outer.moveCenter(area.center());
    // Larger than the work area (a small screen at a high scale): the title bar and the left edge
    // stay on it, where the child can reach them.
    outer.moveTop(std::max(outer.top(), area.top()));
    outer.moveLeft(std::max(outer.left(), area.left()));
    const QRect placed(outer.topLeft() + QPoint(frame->left(), frame->top()), client.size());
    if (placed != client || !window->testAttribute(Qt::WA_Moved))
        window->setGeometry(placed);
    return placed;
}

} // namespace

void centreOnScreen(QWidget *window) {
    FrameWatch *watch = FrameWatch::instance();
    if (watch)
        watch->follow(window);
    const QRect at = place(window);
    if (watch)
        watch->placed(window, at);
}

} // namespace vx
