// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs under a real X server (xvfb-run) with a window manager that frames the windows: every
// window opens centred on the screen by its frame, at its first opening as at every later one,
// under openbox and under mutter (GNOME's), which place a window shown again differently.
// xvfb-run brings no window manager, so the test starts each itself.
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/osztasform.h"
#include "drills/szorzasform.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "measures/terfogatform.h"
#include "measures/teruletform.h"
#include "measures/tomegform.h"
#include "shell/aboutform.h"
#include "shell/childwindow.h"
#include "shell/mainwindow.h"
#include "support/fakes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <QtMath>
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

private:
    // Starts the window manager and waits until it manages the screen; an empty text when it
    // does, else what went wrong.
    QString startWindowManager(const QString &name);
    void stopWindowManager();

    xcb_ewmh_connection_t ewmh_{};
    QProcess windowManager_;
    QProcess bus_;
};

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t *connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The frame around a window as the X server has it, once it stands still for a while (a window
// manager may still move it after showing it): the client's ancestor just below the root, once
// the window manager has said how wide the frame is.
std::optional<QRect> frameOf(xcb_ewmh_connection_t *ewmh, QWidget *window) {
    xcb_connection_t *c = connection();
    const auto client = xcb_window_t(window->winId());
    QRect last;
    int still = 0;
    for (int i = 0; i < 400; ++i) {
        QTest::qWait(25);
        xcb_window_t frame = client;
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr), &std::free);
            if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                break;
            frame = tree->parent;
        }
        xcb_ewmh_get_extents_reply_t extents;
        if (frame == client ||
            !xcb_ewmh_get_frame_extents_reply(ewmh, xcb_ewmh_get_frame_extents(ewmh, client),
                                              &extents, nullptr))
            continue;
        const Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr), &std::free);
        if (!g)
            continue;
        const int border = g->border_width;
        const QRect now(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
        still = now == last ? still + 1 : 0;
        if (still == 12)
            return now;
        last = now;
    }
    return std::nullopt;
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

void TestX11Centring::cleanup() {
    stopWindowManager();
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
        if (!bus_.waitForStarted() || !bus_.waitForReadyRead(10000))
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
    QDeadlineTimer deadline(20000);
    while (!manages()) {
        if (windowManager_.state() == QProcess::NotRunning)
            return name + QStringLiteral(" ended at once: ") + windowManager_.readAll();
        if (deadline.hasExpired())
            return name + QStringLiteral(" does not manage the screen: ") +
                   windowManager_.readAll();
        QTest::qWait(50);
    }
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
}

void TestX11Centring::centredByTheFrameAtEveryOpening_data() {
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("openbox") << QStringLiteral("openbox");
    QTest::newRow("mutter") << QStringLiteral("mutter");
}

void TestX11Centring::centredByTheFrameAtEveryOpening() {
    QFETCH(QString, windowManager);
    const QString failure = startWindowManager(windowManager);
    if (!failure.isEmpty()) {
        // Only a window manager that cannot run at all is passed over.
        if (windowManager_.state() == QProcess::NotRunning)
            QSKIP(qPrintable(failure));
        QFAIL(qPrintable(failure));
    }

    TestApp app;
    AppWindows &w = *app.windows;
    // The X server counts the screen's pixels, which a scale factor makes more of.
    const qreal ratio = w.Form1->devicePixelRatio();
    const QRect screen = w.Form1->screen()->availableGeometry();
    const QPoint centre = QRect(screen.topLeft() * ratio, screen.size() * ratio).center();
    const int near = qCeil(2 * ratio);
    auto centred = [&](QWidget *window, const QString &when) {
        const auto frame = frameOf(&ewmh_, window);
        if (!frame) {
            qWarning("%s %s: no frame", qPrintable(window->objectName()), qPrintable(when));
            return false;
        }
        const QPoint off = frame->center() - centre;
        if (qAbs(off.x()) > near || qAbs(off.y()) > near) {
            qWarning("%s %s: frame %d,%d %dx%d is off the centre by %d,%d",
                     qPrintable(window->objectName()), qPrintable(when), frame->x(), frame->y(),
                     frame->width(), frame->height(), off.x(), off.y());
            return false;
        }
        return true;
    };
    // Opens a window from its menu, and closes it again: both centred each time.
    auto roundTrip = [&](QWidget *menu, const char *button, QWidget *window, int round) {
        const QString when = QStringLiteral("after %1 round trips").arg(round);
        QTest::mouseClick(menu->findChild<QPushButton *>(button), Qt::LeftButton);
        if (!QTest::qWaitForWindowExposed(window) || !centred(window, when))
            return false;
        window->close();
        return QTest::qWaitForWindowExposed(menu) && centred(menu, when);
    };

    w.Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1));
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
    QVERIFY(QTest::qWaitForWindowExposed(w.MertekForm));
    QVERIFY(centred(w.MertekForm, QStringLiteral("at its first opening")));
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
    QVERIFY(QTest::qWaitForWindowExposed(w.Form1));
    QVERIFY(centred(w.Form1, QStringLiteral("back from the measurement menu")));
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    TestX11Centring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_centring.moc"
