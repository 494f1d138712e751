// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs under a real X server (Xvfb) with a window manager that frames the windows: every
// window opens centred on the screen by its frame, at its first opening as at every later one,
// under openbox and under mutter (GNOME's), which place a window shown again differently. A
// window larger than the screen keeps its frame's top left corner on it. Each window appears
// where it stays: the place the program asks for as it shows the window is already the one the
// frame ends up at. Beside a top bar (a panel the window manager keeps free) a window is centred
// on the screen below it. Where each frame belongs is worked out from the screen the X server has
// and the panel the test put up, never from what Qt says of the work area, so that a program that
// takes the wrong area cannot pass. Xvfb brings no window manager, so the test starts each itself.
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "support/fakes.h"
#include "ui/aboutform.h"
#include "ui/childwindow.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <QtMath>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

using namespace vx;
using vx::test::TestApp;

class TestX11Centring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void centredByTheFrameAtEveryOpening_data();
    void centredByTheFrameAtEveryOpening();
    void centredWhenTheWindowManagerComesLate_data();
    void centredWhenTheWindowManagerComesLate();
    void centredOnTheWorkAreaBesideAPanel_data();
    void centredOnTheWorkAreaBesideAPanel();

private:
    // Starts the window manager and waits until it manages the screen; an empty text when it
    // does, else what went wrong.
    QString startWindowManager(const QString &name);
    void stopWindowManager();
    // A bar across the top of the screen, `height` of the screen's pixels, that the window
    // manager keeps free of windows (as GNOME's top bar): the work area starts below it.
    void putUpPanel(int height);
    void takeDownPanel();
    bool centred(QWidget *window, const QString &when, std::optional<QPoint> asked = {});

    xcb_ewmh_connection_t ewmh_{};
    xcb_window_t panel_ = XCB_WINDOW_NONE;
    int panelHeight_ = 0;
    QProcess windowManager_;
    QProcess bus_;
};

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t *connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The frame around a window as the X server has it now: the client's ancestor just below the
// root, once the window manager has said how wide the frame is.
std::optional<QRect> frameOf(xcb_ewmh_connection_t *ewmh, QWidget *window) {
    xcb_connection_t *c = connection();
    const auto client = xcb_window_t(window->winId());
    xcb_window_t frame = client;
    for (;;) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr), &std::free);
        if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    xcb_ewmh_get_extents_reply_t extents;
    if (frame == client || !xcb_ewmh_get_frame_extents_reply(
                               ewmh, xcb_ewmh_get_frame_extents(ewmh, client), &extents, nullptr))
        return std::nullopt;
    const Reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr), &std::free);
    if (!g)
        return std::nullopt;
    const int border = g->border_width;
    return QRect(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
}

// Where the client's top left corner is on the screen, in the screen's pixels.
std::optional<QPoint> clientOrigin(QWidget *window) {
    xcb_connection_t *c = connection();
    const Reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window->winId())), nullptr),
        &std::free);
    if (!g)
        return std::nullopt;
    const Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, xcb_window_t(window->winId()), g->root, 0, 0), nullptr),
        &std::free);
    if (!at)
        return std::nullopt;
    return QPoint(at->dst_x, at->dst_y);
}

// The screen in its own pixels, as the X server has it.
QSize rootSize(xcb_ewmh_connection_t *ewmh) {
    return QSize(ewmh->screens[0]->width_in_pixels, ewmh->screens[0]->height_in_pixels);
}

// Where a frame of that size belongs: along each side its middle at `middle`, the middle of the
// work area; where it is longer than the area (`start` to `middle` twice over), from the area's
// start, so that the title bar and the left edge stay in reach.
int placedAlong(int length, int start, int middle) {
    const int centred = middle - length / 2;
    return length > 2 * (middle - start) ? start : centred;
}

} // namespace

void TestX11Centring::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(connection(), &ewmh_);
    QVERIFY(xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr));
}

void TestX11Centring::cleanupTestCase() {
    xcb_ewmh_connection_wipe(&ewmh_);
}

// Starts the window manager for a test function. Only a window manager that cannot run at all
// is passed over; one that runs but does not manage the screen fails the test.
#define START_WINDOW_MANAGER(name)                                                                 \
    do {                                                                                           \
        const QString failure = startWindowManager(name);                                          \
        if (!failure.isEmpty()) {                                                                  \
            if (windowManager_.state() == QProcess::NotRunning)                                    \
                QSKIP(qPrintable(failure));                                                        \
            QFAIL(qPrintable(failure));                                                            \
        }                                                                                          \
    } while (false)

void TestX11Centring::cleanup() {
    stopWindowManager();
    takeDownPanel();
}

void TestX11Centring::putUpPanel(int height) {
    xcb_connection_t *c = connection();
    const QSize screen = rootSize(&ewmh_);
    panel_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel_, ewmh_.screens[0]->root, 0, 0,
                      uint16_t(screen.width()), uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_atom_t dock = ewmh_._NET_WM_WINDOW_TYPE_DOCK;
    xcb_ewmh_set_wm_window_type(&ewmh_, panel_, 1, &dock);
    xcb_ewmh_set_wm_strut(&ewmh_, panel_, 0, 0, uint32_t(height), 0);
    xcb_ewmh_wm_strut_partial_t strut{};
    strut.top = uint32_t(height);
    strut.top_end_x = uint32_t(screen.width() - 1);
    xcb_ewmh_set_wm_strut_partial(&ewmh_, panel_, strut);
    xcb_map_window(c, panel_);
    xcb_flush(c);
    panelHeight_ = height;
}

void TestX11Centring::takeDownPanel() {
    if (panel_ == XCB_WINDOW_NONE)
        return;
    xcb_destroy_window(connection(), panel_);
    xcb_flush(connection());
    panel_ = XCB_WINDOW_NONE;
    panelHeight_ = 0;
}

QString TestX11Centring::startWindowManager(const QString &name) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return name + QStringLiteral(" is not installed (tools/install-deps.sh installs it)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QStringList arguments{QStringLiteral("--replace")};
    if (name == QStringLiteral("mutter")) {
        // mutter will not run without a session bus: a private one for it alone.
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return QStringLiteral("dbus-daemon is not installed, which mutter needs");
        bus_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address")});
        if (!bus_.waitForStarted() || !bus_.waitForReadyRead(30000))
            return QStringLiteral("no session bus for mutter: ") + bus_.readAllStandardError();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QString::fromUtf8(bus_.readLine().trimmed()));
        arguments.prepend(QStringLiteral("--x11"));
    } else {
        arguments.append(QStringLiteral("--sm-disable"));
    }
    windowManager_.setProcessEnvironment(env);
    windowManager_.setProcessChannelMode(QProcess::MergedChannels);
    windowManager_.start(program, arguments);
    if (!windowManager_.waitForStarted())
        return name + QStringLiteral(" does not start: ") + windowManager_.errorString();
    // Running, it names a window of its own on the root, which names itself and the manager.
    const xcb_window_t root = ewmh_.screens[0]->root;
    auto manages = [&] {
        xcb_window_t own = XCB_WINDOW_NONE, named = XCB_WINDOW_NONE;
        if (!xcb_ewmh_get_supporting_wm_check_reply(
                &ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, root), &own, nullptr) ||
            !xcb_ewmh_get_supporting_wm_check_reply(
                &ewmh_, xcb_ewmh_get_supporting_wm_check(&ewmh_, own), &named, nullptr) ||
            named != own)
            return false;
        xcb_ewmh_get_utf8_strings_reply_t title;
        if (!xcb_ewmh_get_wm_name_reply(&ewmh_, xcb_ewmh_get_wm_name(&ewmh_, own), &title, nullptr))
            return false;
        const QString said = QString::fromUtf8(title.strings, int(title.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&title);
        return said.compare(name, Qt::CaseInsensitive) == 0;
    };
    // What it waited for is asked again below, to say which way it went.
    (void)QTest::qWaitFor(
        [&] { return manages() || windowManager_.state() == QProcess::NotRunning; }, 30000);
    if (windowManager_.state() == QProcess::NotRunning)
        return name + QStringLiteral(" ended at once: ") + windowManager_.readAll();
    if (!manages())
        return name + QStringLiteral(" does not manage the screen: ") + windowManager_.readAll();
    return {};
}

void TestX11Centring::stopWindowManager() {
    for (QProcess *p : {&windowManager_, &bus_}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished();
    }
    // A window manager takes over the desktops the last one left on the root: mutter's, read by
    // an openbox started after it, could put the next window on a desktop that is not shown.
    xcb_connection_t *c = connection();
    const xcb_window_t root = ewmh_.screens[0]->root;
    for (xcb_atom_t atom :
         {ewmh_._NET_CURRENT_DESKTOP, ewmh_._NET_NUMBER_OF_DESKTOPS, ewmh_._NET_DESKTOP_NAMES,
          ewmh_._NET_DESKTOP_VIEWPORT, ewmh_._NET_DESKTOP_GEOMETRY, ewmh_._NET_WORKAREA,
          ewmh_._NET_SHOWING_DESKTOP})
        xcb_delete_property(c, root, atom);
    xcb_get_input_focus_reply_t *synced =
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    free(synced);
}

// Waits until the window manager has framed the window where it belongs. Where the program knew
// the frame beforehand, its window must also appear where it stays: the place it asked for as it
// showed the window (`asked`, in Qt's pixels) is where the client ends up.
bool TestX11Centring::centred(QWidget *window, const QString &when, std::optional<QPoint> asked) {
    // The X server counts the screen's pixels, which a scale factor makes more of. The work area
    // is the screen below the panel, if the test put one up: known here, not asked of Qt.
    const qreal ratio = window->devicePixelRatio();
    const QSize screen = rootSize(&ewmh_);
    const QPoint middle(screen.width() / 2, (panelHeight_ + screen.height()) / 2);
    const int near = qCeil(2 * ratio);
    auto isNear = [&](QPoint a, QPoint b) {
        return qAbs(a.x() - b.x()) <= near && qAbs(a.y() - b.y()) <= near;
    };
    std::optional<QRect> frame;
    QPoint wanted;
    const bool there = QTest::qWaitFor(
        [&] {
            frame = frameOf(&ewmh_, window);
            if (!frame)
                return false;
            wanted = QPoint(placedAlong(frame->width(), 0, middle.x()),
                            placedAlong(frame->height(), panelHeight_, middle.y()));
            return isNear(frame->topLeft(), wanted);
        },
        30000);
    if (!frame) {
        qWarning("%s %s: no frame", qPrintable(window->objectName()), qPrintable(when));
        return false;
    }
    if (!there) {
        qWarning("%s %s: frame %d,%d %dx%d, not at %d,%d", qPrintable(window->objectName()),
                 qPrintable(when), frame->x(), frame->y(), frame->width(), frame->height(),
                 wanted.x(), wanted.y());
        return false;
    }
    if (!asked)
        return true;
    const std::optional<QPoint> origin = clientOrigin(window);
    const QPoint askedAt = *asked * ratio;
    if (!origin || !isNear(*origin, askedAt)) {
        qWarning("%s %s: asked for %d,%d as it showed, but it is at %d,%d",
                 qPrintable(window->objectName()), qPrintable(when), askedAt.x(), askedAt.y(),
                 origin ? origin->x() : -1, origin ? origin->y() : -1);
        return false;
    }
    return true;
}

void TestX11Centring::centredByTheFrameAtEveryOpening_data() {
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("openbox") << QStringLiteral("openbox");
    QTest::newRow("mutter") << QStringLiteral("mutter");
}

void TestX11Centring::centredByTheFrameAtEveryOpening() {
    QFETCH(QString, windowManager);
    START_WINDOW_MANAGER(windowManager);

    TestApp app;
    AppWindows &w = *app.windows;
    // Opens a window from its menu, and closes it again: both placed each time, where the
    // program put them as it showed them (every frame is known by then).
    auto roundTrip = [&](QWidget *menu, const char *button, QWidget *window, int round) {
        const QString when = QStringLiteral("after %1 round trips").arg(round);
        QTest::mouseClick(menu->findChild<QPushButton *>(button), Qt::LeftButton);
        const QPoint asked = window->geometry().topLeft();
        if (!QTest::qWaitForWindowExposed(window, 30000) || !centred(window, when, asked))
            return false;
        window->close();
        const QPoint menuAsked = menu->geometry().topLeft();
        return QTest::qWaitForWindowExposed(menu, 30000) && centred(menu, when, menuAsked);
    };

    // What the window manager said, and whether it still runs, for a window that never shows.
    auto managerSaid = [&] {
        return windowManager +
               (windowManager_.state() == QProcess::Running
                    ? QStringLiteral(" runs, and said: ")
                    : QStringLiteral(" has ended, and said: ")) +
               QString::fromLocal8Bit(windowManager_.readAll());
    };
    w.Form1->show();
    QVERIFY2(QTest::qWaitForWindowExposed(w.Form1, 30000), qPrintable(managerSaid()));
    // The first window of all is placed again once the window manager tells its frame.
    QVERIFY(centred(w.Form1, QStringLiteral("at start")));

    const struct {
        const char *button;
        QWidget *window;
    } drills[] = {{"OsszeBtn", w.OsszeadForm},
                  {"KivonBtn", w.KivonForm},
                  {"SzorozBtn", w.SzorzasForm},
                  {"OsztBtn", w.OsztasForm},
                  {"AboutBtn", w.AboutForm}};
    for (int round = 1; round <= 5; ++round)
        QVERIFY(roundTrip(w.Form1, drills[round - 1].button, drills[round - 1].window, round));

    QTest::mouseClick(w.Form1->findChild<QPushButton *>("MertekBtn"), Qt::LeftButton);
    const QPoint asked = w.MertekForm->geometry().topLeft();
    QVERIFY(QTest::qWaitForWindowExposed(w.MertekForm, 30000));
    QVERIFY(centred(w.MertekForm, QStringLiteral("at its first opening"), asked));
    const struct {
        const char *button;
        QWidget *window;
    } conversions[] = {{"TeruletBtn", w.TeruletForm},
                       {"Hosszusag", w.HosszuForm},
                       {"TerfogatBtn", w.TerfogatForm},
                       {"TomegBtn", w.TomegForm},
                       {"Hosszusag", w.HosszuForm}};
    for (int round = 1; round <= 5; ++round)
        QVERIFY(roundTrip(w.MertekForm, conversions[round - 1].button,
                          conversions[round - 1].window, round));
    w.MertekForm->close();
    const QPoint mainAsked = w.Form1->geometry().topLeft();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1, 30000));
    QVERIFY(centred(w.Form1, QStringLiteral("back from the measurement menu"), mainAsked));
}

// A program started with the session can show its window before the window manager runs, and a
// busy machine can answer long after the window was shown: the frame is told only then. A panel
// that was there before the window manager came is kept free as the window is placed.
void TestX11Centring::centredWhenTheWindowManagerComesLate_data() {
    QTest::addColumn<int>("panel");
    QTest::newRow("whole screen") << 0;
    QTest::newRow("below a panel") << 80;
}

void TestX11Centring::centredWhenTheWindowManagerComesLate() {
    QFETCH(int, panel);
    if (panel)
        putUpPanel(panel);
    TestApp app;
    AppWindows &w = *app.windows;
    w.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1, 30000));
    // Well after the program stops heeding a changed frame on a shown window.
    QTest::qWait(1500);
    START_WINDOW_MANAGER(QStringLiteral("openbox"));
    QVERIFY(centred(w.Form1, QStringLiteral("framed late")));
}

// A top bar, as GNOME has: each window is centred on the screen below it, at every opening. A
// bar that comes once the window is up (a desktop still starting, or a window manager that tells
// the work area late) moves the window below it.
void TestX11Centring::centredOnTheWorkAreaBesideAPanel_data() {
    QTest::addColumn<QString>("windowManager");
    QTest::addColumn<bool>("panelLater");
    QTest::newRow("openbox") << QStringLiteral("openbox") << false;
    QTest::newRow("mutter") << QStringLiteral("mutter") << false;
    // A panel that comes later is tried with mutter, which tells the work area late itself. With
    // openbox the case fails on a busy machine before the program does anything: the first
    // window is never taken (not exposed in 30 s), so it is left out.
    QTest::newRow("mutter, panel later") << QStringLiteral("mutter") << true;
}

void TestX11Centring::centredOnTheWorkAreaBesideAPanel() {
    QFETCH(QString, windowManager);
    QFETCH(bool, panelLater);
    if (!panelLater)
        putUpPanel(80);
    START_WINDOW_MANAGER(windowManager);
    TestApp app;
    AppWindows &w = *app.windows;
    w.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1, 30000));
    if (panelLater) {
        QVERIFY(centred(w.Form1, QStringLiteral("before the panel")));
        putUpPanel(80);
    }
    QVERIFY(centred(w.Form1, QStringLiteral("at start")));
    for (int round = 1; round <= 2; ++round) {
        const QString when = QStringLiteral("at opening %1").arg(round);
        QTest::mouseClick(w.Form1->findChild<QPushButton *>("OsszeBtn"), Qt::LeftButton);
        const QPoint asked = w.OsszeadForm->geometry().topLeft();
        QVERIFY(QTest::qWaitForWindowExposed(w.OsszeadForm, 30000));
        QVERIFY(centred(w.OsszeadForm, when, asked));
        w.OsszeadForm->close();
        const QPoint menuAsked = w.Form1->geometry().topLeft();
        QVERIFY(QTest::qWaitForWindowExposed(w.Form1, 30000));
        QVERIFY(centred(w.Form1, when, menuAsked));
    }
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    TestX11Centring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_centring.moc"
