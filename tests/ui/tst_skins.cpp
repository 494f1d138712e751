// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The six skins: each sheet parses, leaves the windows' own fonts alone, finds its images, and
// keeps the colours the program fixes readable on the ground it gives them.
#include "drills/osszeadform.h"
#include "measures/teruletform.h"
#include "measures/unitfield.h"
#include "support/fakes.h"
#include "ui/childwindow.h"
#include "ui/mainwindow.h"
#include "ui/pushbutton.h"
#include "ui/skins.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

using namespace vx;

namespace {

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (type == QtWarningMsg)
        g_warnings << message;
    if (g_previous)
        g_previous(type, context, message);
}

bool hasPixel(const QImage &image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The largest difference of one colour channel between two images of the same size.
int largestDifference(const QImage &a, const QImage &b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// The mean lightness of the pixels that are not part of the black text.
double groundLightness(const QImage &image) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightnessF() > 0.25) {
                sum += c.lightnessF();
                ++n;
            }
        }
    return n ? sum / n : 0;
}

} // namespace

class TestSkins : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(recordWarnings); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void sheet_data() {
        QTest::addColumn<QString>("skin");
        for (const QString &name : SkinManager::builtInNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void sheet() {
        QFETCH(QString, skin);
        const QString text = SkinManager::styleSheetFor(skin);
        QVERIFY(!text.trimmed().isEmpty());

        // A sheet that set a font would override the pixel fonts the windows choose.
        QString code = text;
        code.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                       QRegularExpression::DotMatchesEverythingOption));
        QVERIFY2(!code.contains(QRegularExpression(QStringLiteral("\\bfont(-[a-z]+)?\\s*:"))),
                 "a font declaration");

        const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        for (const auto &m : url.globalMatch(code))
            QVERIFY2(QFile::exists(m.captured(1)), qPrintable(m.captured(1)));

        test::TestApp app;
        g_warnings.clear();
        app.windows->Form1->SkinMen()->setSkinName(skin);
        app.windows->Form1->grab();
        for (const QString &w : std::as_const(g_warnings))
            QVERIFY2(!w.contains(QLatin1String("Could not parse")), qPrintable(w));
        QCOMPARE(app.windows->Form1->SkinMen()->skinName(), skin);
    }

    void fixedColours_data() { sheet_data(); }

    void fixedColours() {
        QFETCH(QString, skin);
        test::TestApp app;
        TForm1 *form1 = app.windows->Form1;
        form1->SkinMen()->setSkinName(skin);

        auto *kilep = form1->findChild<QPushButton *>(QStringLiteral("KilepBtn"));
        QVERIFY(kilep);
        QVERIFY2(hasPixel(kilep->grab().toImage(), qRgb(255, 0, 0)), "Kilépés is not red");

        // The addition drill holds every other fixed colour.
        ChildWindow *drill = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"OsszeadForm")
                drill = qobject_cast<ChildWindow *>(w);
        QVERIFY(drill);
        drill->showModal();
        QVERIFY(QTest::qWaitForWindowExposed(drill));
        const QImage shot = drill->grab().toImage();
        auto region = [&](const char *name) {
            QWidget *c = drill->findChild<QWidget *>(QString::fromLatin1(name));
            return c ? shot.copy(QRect(c->mapTo(drill, QPoint(0, 0)), c->size())) : QImage();
        };
        QVERIFY2(hasPixel(region("RGSzorzo"), qRgb(0, 128, 0)), "green frame caption");
        QVERIFY2(hasPixel(region("RB2"), qRgb(128, 0, 0)), "maroon option");
        QVERIFY2(hasPixel(region("sButton1"), qRgb(128, 0, 0)), "maroon back button");
        const QImage log = region("Memo");
        QVERIFY(!log.isNull());
        for (QPoint p : {QPoint(12, log.height() / 2), QPoint(log.width() / 3, log.height() - 12)})
            QCOMPARE(log.pixelColor(p), QColor(Qt::white));
        const QImage digits = region("Hanyszor");
        QVERIFY2(hasPixel(digits, qRgb(0, 0, 0)), "black digits");
        QVERIFY2(groundLightness(digits) > 0.75, "the digits' ground is not light");
    }

    void unitFields_data() { sheet_data(); }

    // The fields paint their own panels: in the fixed colours, framed in the skin's colours, with
    // the text colour of the look, also when a look changes back and forth.
    void unitFields() {
        QFETCH(QString, skin);
        test::TestApp app;
        app.windows->Form1->SkinMen()->setSkinName(skin);
        TTeruletForm *w = app.windows->TeruletForm;
        w->showModal();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *field = w->findChild<UnitField *>(QStringLiteral("Nm"));
        auto *other = w->findChild<UnitField *>(QStringLiteral("Ndm"));
        QVERIFY(field && other);
        QVERIFY2(field->frameColor() != UnitField(nullptr).frameColor(), "no frame colour");
        field->setText(QStringLiteral("8888"));
        other->setFocus();

        const struct {
            const char *look;
            QRgb ground, text;
        } looks[] = {
            {"source", qRgb(0, 0, 255), qRgb(255, 255, 255)},
            {"right", qRgb(0, 128, 0), qRgb(0, 0, 0)},
            {"source", qRgb(0, 0, 255), qRgb(255, 255, 255)},
            {"wrong", qRgb(255, 0, 0), qRgb(0, 0, 0)},
            {"plain", qRgb(255, 255, 255), qRgb(0, 0, 0)},
        };
        for (const auto &l : looks) {
            field->setLook(l.look);
            QCOMPARE(field->look(), QString::fromLatin1(l.look));
            const QImage shot = field->grab().toImage();
            const QString where = skin + u' ' + QLatin1String(l.look);
            QVERIFY2(shot.pixel(shot.width() - 20, shot.height() / 2) == l.ground,
                     qPrintable(where));
            QVERIFY2(hasPixel(shot.copy(0, 0, shot.width() / 2, shot.height()), l.text),
                     qPrintable(where));
            QVERIFY2(shot.pixel(shot.width() / 2, 0) == field->frameColor().rgb(),
                     qPrintable(where));
        }
        // The focused field shows the skin's focus colour in its frame.
        field->setFocus();
        const QImage focused = field->grab().toImage();
        QCOMPARE(focused.pixel(focused.width() / 2, 0), field->focusFrameColor().rgb());
        QVERIFY(field->focusFrameColor() != field->frameColor());
    }

    void logCorners_data() { sheet_data(); }

    // The answer logs look cut to shape: each corner shows the window's ground outside its
    // rounding and the log inside it, after a change of skin too; a click there reaches the log.
    void logCorners() {
        QFETCH(QString, skin);
        test::TestApp app;
        for (ChildWindow *w : {static_cast<ChildWindow *>(app.windows->OsszeadForm),
                               static_cast<ChildWindow *>(app.windows->TeruletForm)}) {
            w->showModal();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Switched while open, so the corners must follow the new ground.
            app.windows->Form1->SkinMen()->setSkinName(skin);
            auto *log = w->findChild<QTextEdit *>(QStringLiteral("Memo"));
            auto *ground = w->findChild<WindowGround *>();
            QVERIFY(log && ground);
            QVERIFY(log->mask().isEmpty());
            const QImage shot = w->grab().toImage();
            const QImage &under = ground->picture();
            const QRect r = log->geometry();
            const QString where = skin + u' ' + w->objectName();
            for (const QPoint corner :
                 {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                QVERIFY2(shot.pixel(corner) == under.pixel(corner), qPrintable(where));
                QVERIFY2(w->childAt(corner) && log->isAncestorOf(w->childAt(corner)),
                         qPrintable(where));
            }
            // Inside the rounding of the left corners: the log's white.
            QCOMPARE(shot.pixel(r.topLeft() + QPoint(4, 4)), qRgb(255, 255, 255));
            QCOMPARE(shot.pixel(r.bottomLeft() + QPoint(4, -4)), qRgb(255, 255, 255));
            w->close();
        }
    }

    void buttonFaces_data() { sheet_data(); }

    // A button that keeps its faces looks as the style paints it, in every state and after every
    // change of skin, caption or state.
    void buttonFaces() {
        QFETCH(QString, skin);
        test::TestApp app;
        TForm1 *form1 = app.windows->Form1;
        form1->SkinMen()->setSkinName(QStringLiteral("WEB (internal)"));
        QWidget host;
        host.setObjectName(QStringLiteral("host"));
        QPushButton *kept = new PushButton(QStringLiteral("Ellenőrzés"), &host);
        auto *plain = new QPushButton(QStringLiteral("Ellenőrzés"), &host);
        kept->setGeometry(0, 0, 217, 25);
        plain->setGeometry(0, 30, 217, 25);
        for (QPushButton *b : {kept, plain})
            b->setFocusPolicy(Qt::NoFocus); // only one of them could have it
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        kept->grab(); // a face of the first skin, which must not outlive it

        form1->SkinMen()->setSkinName(skin);
        auto compare = [&](const char *what) {
            const QImage a = kept->grab().toImage(), b = plain->grab().toImage();
            QVERIFY2(largestDifference(a, b) <= 2, qPrintable(skin + u' ' + QLatin1String(what)));
        };
        compare("normal");
        for (QPushButton *b : {kept, plain})
            b->setText(QStringLiteral("Következő feladat"));
        compare("new caption");
        for (QPushButton *b : {kept, plain})
            b->setDown(true);
        compare("pressed");
        for (QPushButton *b : {kept, plain}) {
            b->setDown(false);
            b->setEnabled(false);
        }
        compare("disabled");
    }

    void signInsideTheWindow_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("tenRange"); // else the window cut off above the pictures
        for (const QString &name : SkinManager::builtInNames())
            for (const char *window : {"OsszeadForm", "KivonForm"})
                for (const bool tenRange : {true, false})
                    QTest::addRow("%s, %s, %s", qPrintable(name), window,
                                  tenRange ? "ten-range" : "cut off")
                        << name << QString::fromLatin1(window) << tenRange;
    }

    // The big sign between the counting pictures reaches below both heights of its window:
    // whatever ground a skin gives it ends inside the window with the pictures and shows nothing
    // in the window without them. The window's last row is its own ground under the sign too.
    void signInsideTheWindow() {
        QFETCH(QString, skin);
        QFETCH(QString, window);
        QFETCH(bool, tenRange);
        test::TestApp app;
        app.windows->Form1->SkinMen()->setSkinName(skin);
        ChildWindow *drill = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == window)
                drill = qobject_cast<ChildWindow *>(w);
        QVERIFY(drill);
        drill->showModal();
        QVERIFY(QTest::qWaitForWindowExposed(drill));
        auto *annyi = drill->findChild<QLineEdit *>(QStringLiteral("Annyi"));
        if (!tenRange) {
            drill->findChild<QRadioButton *>(QStringLiteral("RB3"))->click();
            QTest::keyClicks(annyi, QStringLiteral("1"));
            QTest::keyClick(annyi, Qt::Key_Return);
        }
        QCOMPARE(drill->height(), tenRange ? 387 : 290);
        const QImage shot = drill->grab().toImage();
        auto *sign = drill->findChild<QLabel *>(QStringLiteral("sLabelFX1"));
        QVERIFY(sign);
        const int last = shot.height() - 1;
        // Left of everything on that row: the window's own ground.
        const QColor ground = shot.pixelColor(2, last);
        for (int x = sign->x(); x < sign->x() + sign->width(); ++x) {
            const QColor c = shot.pixelColor(x, last);
            const int off =
                std::max({std::abs(c.red() - ground.red()), std::abs(c.green() - ground.green()),
                          std::abs(c.blue() - ground.blue())});
            QVERIFY2(off <= 48, qPrintable(QStringLiteral("x %1: %2 on a ground of %3")
                                               .arg(x)
                                               .arg(c.name(), ground.name())));
        }
        // With the pictures, the sign is black on a light ground.
        if (tenRange) {
            const QRect middle = QRect(QPoint(), QSize(24, 24))
                                     .translated(sign->geometry().center() - QPoint(12, 12));
            QVERIFY2(groundLightness(shot.copy(middle)) > 0.75, "the sign's ground is not light");
        }
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
