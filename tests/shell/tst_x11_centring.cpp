// Runs under a real X server (xvfb-run) with a window manager that frames the windows: every
// window opens centred on the screen by its frame, at its first opening as at every later one.
// xvfb-run brings no window manager, so the test starts openbox itself.
#include "drills/osszeadform.h"
#include "drills/szorzasform.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "shell/aboutform.h"
#include "shell/childwindow.h"
#include "shell/mainwindow.h"
#include "support/fakes.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <QtMath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

using namespace vx;
using vx::test::TestApp;

class TestX11Centring : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void centredByTheFrameAtEveryOpening();

private:
    QProcess windowManager_;
};

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t *connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

bool hasProperty(xcb_window_t window, const char *name) {
    xcb_connection_t *c = connection();
    const Reply<xcb_intern_atom_reply_t> a(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    if (!a)
        return false;
    const Reply<xcb_get_property_reply_t> p(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, a->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4), nullptr),
        &std::free);
    return p && p->type != XCB_ATOM_NONE;
}

// The window manager's frame around a window, as the X server has it, once it stands still.
std::optional<QRect> frameOf(QWidget *window) {
    xcb_connection_t *c = connection();
    const auto client = xcb_window_t(window->winId());
    QRect last;
    for (int i = 0; i < 200; ++i) {
        QTest::qWait(25);
        // The frame is the client's ancestor just below the root.
        xcb_window_t frame = client;
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr), &std::free);
            if (!tree || tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                break;
            frame = tree->parent;
        }
        if (frame == client || !hasProperty(client, "_NET_FRAME_EXTENTS"))
            continue;
        const Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr), &std::free);
        if (!g)
            continue;
        const int border = g->border_width;
        const QRect now(g->x, g->y, g->width + 2 * border, g->height + 2 * border);
        if (now == last)
            return now;
        last = now;
    }
    return std::nullopt;
}

} // namespace

void TestX11Centring::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty())
        QSKIP("openbox is not installed (tools/install-deps.sh installs it)");
    windowManager_.start(openbox, {QStringLiteral("--sm-disable")});
    QVERIFY(windowManager_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(hasProperty(root(), "_NET_SUPPORTING_WM_CHECK"), 20000);
}

void TestX11Centring::cleanupTestCase() {
    if (windowManager_.state() != QProcess::NotRunning) {
        windowManager_.terminate();
        if (!windowManager_.waitForFinished(5000))
            windowManager_.kill();
    }
}

void TestX11Centring::centredByTheFrameAtEveryOpening() {
    TestApp app;
    TForm1 *form1 = app.windows->Form1;
    // The X server counts the screen's pixels, which a scale factor makes more of.
    const qreal ratio = form1->devicePixelRatio();
    const QRect screen = form1->screen()->availableGeometry();
    const QPoint centre = QRect(screen.topLeft() * ratio, screen.size() * ratio).center();
    const int near = qCeil(ratio);
    auto check = [&](QWidget *window, const char *when) -> std::optional<QRect> {
        const auto frame = frameOf(window);
        if (!frame) {
            qWarning("%s %s: no frame", qPrintable(window->objectName()), when);
            return std::nullopt;
        }
        const QPoint off = frame->center() - centre;
        if (qAbs(off.x()) > near || qAbs(off.y()) > near) {
            qWarning("%s %s: frame %d,%d %dx%d is off the centre by %d,%d",
                     qPrintable(window->objectName()), when, frame->x(), frame->y(), frame->width(),
                     frame->height(), off.x(), off.y());
            return std::nullopt;
        }
        return frame;
    };

    form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    const auto mainFirst = check(form1, "at its first opening");
    QVERIFY(mainFirst);

    struct Opening {
        QWidget *menu;
        const char *button;
        QWidget *window;
    };
    const Opening openings[] = {
        {form1, "OsszeBtn", app.windows->OsszeadForm},
        {form1, "SzorozBtn", app.windows->SzorzasForm},
        {form1, "AboutBtn", app.windows->AboutForm},
        {form1, "MertekBtn", app.windows->MertekForm},
        {app.windows->MertekForm, "Hosszusag", app.windows->HosszuForm},
    };
    for (const Opening &o : openings) {
        std::optional<QRect> first;
        for (int round = 0; round < 2; ++round) {
            QVERIFY(o.menu->isVisible());
            QTest::mouseClick(o.menu->findChild<QPushButton *>(o.button), Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(o.window));
            const auto frame = check(o.window, round == 0 ? "at its first opening" : "again");
            QVERIFY(frame);
            if (round == 0)
                first = frame;
            else
                QCOMPARE(*frame, *first);
            // Back to its menu, and to the main window from the measurement menu.
            if (o.window != app.windows->MertekForm || round == 0) {
                o.window->close();
                QVERIFY(QTest::qWaitForWindowExposed(o.menu));
            }
            if (o.window == app.windows->MertekForm && round == 1)
                break; // left open for the conversion window that follows
        }
    }
    app.windows->MertekForm->close();
    QVERIFY(QTest::qWaitForWindowExposed(form1));
    const auto mainAgain = check(form1, "when shown again");
    QVERIFY(mainAgain);
    QCOMPARE(*mainAgain, *mainFirst);
}

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendrix"));
    TestX11Centring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_centring.moc"
