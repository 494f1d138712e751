#include "shell/windowframe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace vx {

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    const Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// _NET_FRAME_EXTENTS as the window holds it: left, right, top, bottom.
std::optional<QMargins> extents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name) {
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || r->value_len != 4)
        return std::nullopt;
    const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r.get()));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// The window a running window manager names as its own, pointing back at itself; the root's
// other properties stay behind when a window manager dies.
bool windowManagerRuns(xcb_connection_t *c, xcb_window_t root) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    auto named = [&](xcb_window_t on) -> std::optional<xcb_window_t> {
        const Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c, xcb_get_property(c, 0, on, check, XCB_ATOM_WINDOW, 0, 1),
                                   nullptr),
            &std::free);
        if (!r || r->type != XCB_ATOM_WINDOW || r->format != 32 || r->value_len != 1)
            return std::nullopt;
        return *static_cast<const xcb_window_t *>(xcb_get_property_value(r.get()));
    };
    const std::optional<xcb_window_t> own = named(root);
    return own && named(*own) == own;
}

bool windowManagerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t wanted) {
    if (!windowManagerRuns(c, root))
        return false;
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
            nullptr),
        &std::free);
    if (!r || r->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(r.get()));
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::find(atoms, atoms + n, wanted) != atoms + n;
}

// The frame in the screen's pixels.
std::optional<QMargins> deviceFrameMargins(QWidget *window) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t frameExtents = atom(c, "_NET_FRAME_EXTENTS");
    if (const auto known = extents(c, id, frameExtents))
        return known;

    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    // A window manager that once left the request unanswered is not asked again.
    static bool unanswered = false;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (unanswered || !windowManagerSupports(c, geometry->root, request))
        return std::nullopt;
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = id;
    ask.type = request;
    xcb_send_event(c, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&ask));
    xcb_flush(c);
    // The answer is a property on the window, set as soon as the window manager reads the
    // request: a few milliseconds. A window manager that keeps silent costs this wait once.
    QElapsedTimer waited;
    waited.start();
    do {
        if (const auto answered = extents(c, id, frameExtents))
            return answered;
        QThread::msleep(2);
    } while (waited.elapsed() < 300);
    unanswered = true;
    return std::nullopt;
}

} // namespace

std::optional<QMargins> announcedFrameMargins(QWidget *window) {
    const std::optional<QMargins> m = deviceFrameMargins(window);
    if (!m)
        return m;
    // The window manager counts the screen's pixels; Qt's geometry is in scaled ones.
    const qreal ratio = window->devicePixelRatio();
    return QMargins(qRound(m->left() / ratio), qRound(m->top() / ratio), qRound(m->right() / ratio),
                    qRound(m->bottom() / ratio));
}

} // namespace vx
