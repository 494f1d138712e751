// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drillhelpers.h"
#include "drills/kivonform.h"
#include "drills/osszeadform.h"
#include "drills/pictures.h"
#include "drills/rangedrill.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>

using namespace vx;
using namespace vx::test;

namespace {

// Opens the addition and subtraction windows and checks the counting pictures beside the sign.
// Draws are scripted before a window is opened or an answer given, because those steps make the
// next question; the helpers then read the question and the visible boxes back from the widgets.
// The kep boxes count the first operand, the Image boxes the second. Names come in the order of
// boxes(), which the expected lists rely on. The cast is unchecked, so visibleBoxes needs a
// RangeDrill, and a box counts as visible only while its window is shown.
QStringList visibleBoxes(const QWidget *drill) {
    QStringList names;
    for (const PictureBox *box : static_cast<const RangeDrill *>(drill)->pictures().boxes())
        if (box->isVisible())
            names << box->objectName();
    return names;
}

// Both ends are included: "kep", 1, 3 gives kep1, kep2, kep3. The list is empty when to is below
// from.
QStringList range(const char *prefix, int from, int to) {
    QStringList names;
    for (int k = from; k <= to; ++k)
        names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
    return names;
}

// Sends the context menu event itself, with the point in local and global coordinates. sendEvent
// returns once the event is handled, so a menu can be checked on the next line.
void rightClick(QWidget *w, QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
}

QString question(const QWidget *drill) {
    return label(drill, "Hanyszor") + label(drill, "Szorzasjel") + label(drill, "Mennyi");
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void places_data();
    void places();
    void showsTheOperands_data();
    void showsTheOperands();
    void onlyInTheTenRange();
    void followingQuestions();
    void menuChangesEveryPicture_data();
    void menuChangesEveryPicture();
    void everyPictureLoads();
};

void TestPictures::places_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QPoint>("place");
    // Boxes fill columns 40 pixels apart, outwards from the sign, odd numbers below at 344 and
    // even ones above at 304. kep7 is in the fourth column, 232 - 3 * 40 = 112; the Image boxes
    // mirror this to the right, so Image9 is at 408 + 4 * 40 = 568.
    QTest::newRow("kep1") << QByteArray("kep1") << QPoint(232, 344);
    QTest::newRow("kep2") << QByteArray("kep2") << QPoint(232, 304);
    QTest::newRow("kep7") << QByteArray("kep7") << QPoint(112, 344);
    QTest::newRow("kep10") << QByteArray("kep10") << QPoint(72, 304);
    QTest::newRow("Image1") << QByteArray("Image1") << QPoint(408, 344);
    QTest::newRow("Image4") << QByteArray("Image4") << QPoint(448, 304);
    QTest::newRow("Image9") << QByteArray("Image9") << QPoint(568, 344);
    QTest::newRow("Image10") << QByteArray("Image10") << QPoint(568, 304);
}

void TestPictures::places() {
    QFETCH(QByteArray, name);
    QFETCH(QPoint, place);
    TestApp app;
    for (QWidget *drill : {static_cast<QWidget *>(app.windows->OsszeadForm),
                           static_cast<QWidget *>(app.windows->KivonForm)}) {
        QWidget *box = child(drill, name);
        QCOMPARE(box->geometry(), QRect(place, QSize(33, 33)));
        QCOMPARE(box->toolTip(), QStringLiteral("Jobb egérgomb > képcsere"));
        // A reader stops at a picture, and says its name.
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->role(), QAccessible::Graphic);
    }
    QCOMPARE(child(app.windows->OsszeadForm, "sLabelFX1")->geometry(), QRect(304, 280, 60, 111));
    QCOMPARE(child(app.windows->KivonForm, "sLabelFX1")->geometry(), QRect(296, 280, 73, 73));
    QCOMPARE(label(app.windows->KivonForm, "sLabelFX1"), QStringLiteral("-"));
    QCOMPARE(child(app.windows->KivonForm, "sLabelFX1")->toolTip(),
             QStringLiteral("Jobb egérgomb > képcsere"));
}

void TestPictures::showsTheOperands_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("visible");
    // Draws 5 and 0 make the sum 6 and the first addend 0, so no kep box shows at all.
    QTest::newRow("0 + 6") << QByteArray("OsszeBtn") << QList<int>{5, 0} << "0+6"
                           << range("Image", 1, 6);
    // Seven fill the three columns next to the sign and the lower place of the fourth.
    QTest::newRow("7 + 3") << QByteArray("OsszeBtn") << QList<int>{9, 7} << "7+3"
                           << range("kep", 1, 7) + range("Image", 1, 3);
    QTest::newRow("10 - 10") << QByteArray("KivonBtn") << QList<int>{9, 9} << "10-10"
                             << range("kep", 1, 10) + range("Image", 1, 10);
    // Both operands are shown in full, eight boxes here; the second is not taken away from the
    // first.
    QTest::newRow("4 - 4") << QByteArray("KivonBtn") << QList<int>{3, 3} << "4-4"
                           << range("kep", 1, 4) + range("Image", 1, 4);
}

void TestPictures::showsTheOperands() {
    QFETCH(QByteArray, button);
    QFETCH(QList<int>, draws);
    QFETCH(QString, question);
    QFETCH(QStringList, visible);
    TestApp app;
    app.random.script.assign(draws.begin(), draws.end());
    ArithmeticDrill *drill = openDrill(app, button);
    QVERIFY(drill);
    // The leading :: picks the helper, as the fetched column of the same name hides it here.
    QCOMPARE(::question(drill), question);
    QCOMPARE(visibleBoxes(drill), visible);
}

void TestPictures::onlyInTheTenRange() {
    TestApp app;
    // 6 and 3 make a sum of 7 with a first addend of 3, the question 3+4.
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    QVERIFY(drill);
    const QStringList seven = range("kep", 1, 3) + range("Image", 1, 4);
    QCOMPARE(visibleBoxes(drill), seven);

    // A new range leaves the question on screen, its pictures and the height alone.
    QTest::mouseClick(child(drill, "RB4"), Qt::LeftButton);
    QCOMPARE(visibleBoxes(drill), seven);
    QCOMPARE(drill->height(), 387);
    answer(drill, QString::number(expected(drill)));
    // The right answer brings the first question from the new range. It has no pictures, and the
    // window shrinks by 387 - 290 = 97 pixels.
    QCOMPARE(visibleBoxes(drill), QStringList());
    QCOMPARE(drill->height(), 290);

    // The way back also goes through an answer: the pending question is still one without
    // pictures, and 3+4 is expected after it.
    QTest::mouseClick(child(drill, "RB2"), Qt::LeftButton);
    answer(drill, QString::number(expected(drill)));
    QCOMPARE(visibleBoxes(drill), seven);
    QCOMPARE(drill->height(), 387);
}

void TestPictures::followingQuestions() {
    // Boxes that show in two questions in a row stay up; the others come and go.
    TestApp app;
    app.random.script = {9, 7};
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    QVERIFY(drill);
    QCOMPARE(visibleBoxes(drill), range("kep", 1, 7) + range("Image", 1, 3));
    // From 7+3 to 0+6 the kep boxes go, Image1 to Image3 stay and Image4 to Image6 join them. The
    // second step reverses this, and the last one only takes boxes away.
    const struct {
        std::deque<int> draws;
        QString question;
        QStringList visible;
    } next[] = {
        {{5, 0}, "0+6", range("Image", 1, 6)},
        {{9, 7}, "7+3", range("kep", 1, 7) + range("Image", 1, 3)},
        {{3, 3}, "3+1", range("kep", 1, 3) + range("Image", 1, 1)},
    };
    for (const auto &n : next) {
        // Has to precede the answer, which draws the next question; expected() still works from
        // the one on screen.
        app.random.script = n.draws;
        answer(drill, QString::number(expected(drill)));
        QCOMPARE(::question(drill), n.question);
        QCOMPARE(visibleBoxes(drill), n.visible);
    }
}

void TestPictures::menuChangesEveryPicture_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("captions");
    // Names and captions are matched by position, and the two windows list the same nine pictures
    // in different orders. The object names are spelled differently from the captions, as with
    // Bann1 and Banán, and lookups by name depend on that exact spelling.
    QTest::newRow("addition") << QByteArray("OsszeBtn")
                              << QStringList{"Alma1",       "Bann1", "Medve1",
                                             "Hamburger1",  "Jepp1", "Kocsi1",
                                             "Paradicsom1", "Szl1",  "Vonat1"}
                              << QStringList{"Alma",  "Banán",      "Medve", "Hamburger", "Jeep",
                                             "Kocsi", "Paradicsom", "Szőlő", "Vonat"};
    QTest::newRow("subtraction") << QByteArray("KivonBtn")
                                 << QStringList{"Bann1",       "Szl1",   "Hamburger1",
                                                "Alma1",       "Medve1", "Jepp1",
                                                "Paradicsom1", "Vonat1", "Kocsi1"}
                                 << QStringList{"Banán", "Szőlő",      "Hamburger", "Alma", "Medve",
                                                "Jeep",  "Paradicsom", "Vonat",     "Kocsi"};
}

void TestPictures::menuChangesEveryPicture() {
    QFETCH(QByteArray, button);
    QFETCH(QStringList, items);
    QFETCH(QStringList, captions);
    TestApp app;
    // Gives 3+4 in the addition window and 7-4 in the subtraction window, so kep1 is on screen for
    // the right click in both.
    script(app, {6, 3});
    auto *drill = static_cast<RangeDrill *>(openDrill(app, button));
    QVERIFY(drill);
    auto *menu = child<QMenu>(drill, "KivonPopup");
    QStringList names, texts;
    for (QAction *a : menu->actions())
        names << a->objectName(), texts << a->text();
    QCOMPARE(names, items);
    QCOMPARE(texts, captions);

    // A reference, not a copy; it is read again after the window has been closed and reopened.
    const auto &boxes = drill->pictures().boxes();
    for (const PictureBox *box : boxes)
        QCOMPARE(box->property("vxPicture").toString(), QStringLiteral("ALMA"));

    // A right click on a shown picture or on the big sign opens the picture menu, not the skins.
    QMenu *skins = app.windows->Form1->PopupMenu1();
    rightClick(child(drill, "kep1"), {16, 16});
    QVERIFY(menu->isVisible());
    QVERIFY(!skins->isVisible());
    // Hidden again so that the next check proves a new opening and not a menu left over.
    menu->hide();
    rightClick(child(drill, "sLabelFX1"), {20, 20});
    QVERIFY(menu->isVisible());
    menu->hide();
    rightClick(drill, {4, 4});
    QVERIFY(skins->isVisible());
    QVERIFY(!menu->isVisible());
    skins->hide();

    // 0 is wrong for both 3+4 and 7-4. The question, counts and visible boxes are read after this
    // answer, so the comparisons below see only the effect of changing the picture.
    answer(drill, "0");
    const QString shown = question(drill);
    const QStringList countsBefore = counts(drill), visible = visibleBoxes(drill);
    menu->findChild<QAction *>(QStringLiteral("Medve1"))->trigger();
    // Goes through the hidden boxes too, since a later question may bring them up.
    for (const PictureBox *box : boxes) {
        QCOMPARE(box->property("vxPicture").toString(), QStringLiteral("MEDVE"));
        QVERIFY(!box->icon().pixmap(32).isNull());
    }
    QCOMPARE(question(drill), shown);
    QCOMPARE(counts(drill), countsBefore);
    QCOMPARE(visibleBoxes(drill), visible);

    // The choice lives on across closing and opening, and only in this window.
    drill->close();
    // Reopening must return the same window object, which also keeps the boxes reference valid.
    QCOMPARE(openDrill(app, button), drill);
    QCOMPARE(boxes.back()->property("vxPicture").toString(), QStringLiteral("MEDVE"));
    // The cast gives both branches of the conditional a common type. The other window has not been
    // opened, yet its boxes already hold their starting picture.
    RangeDrill *other = button == "OsszeBtn" ? static_cast<RangeDrill *>(app.windows->KivonForm)
                                             : app.windows->OsszeadForm;
    QCOMPARE(other->pictures().boxes().front()->property("vxPicture").toString(),
             QStringLiteral("ALMA"));
}

// The mixed spellings, such as alma and HAMBURGER, show that the lookup ignores case. An unknown
// name gives a null icon.
void TestPictures::everyPictureLoads() {
    for (const char *name :
         {"alma", "Banan", "HAMBURGER", "Jeep", "Kocsi", "Medve", "Paradicsom", "Szolo", "Vonat"}) {
        const QIcon icon = CountingPictures::pictureIcon(QString::fromLatin1(name));
        QVERIFY2(!icon.pixmap(32).isNull(), name);
        // Larger images for high-density screens.
        QVERIFY2(icon.pixmap(QSize(32, 32), 2.0).width() >= 64, name);
    }
    QVERIFY(CountingPictures::pictureIcon(QStringLiteral("Nincs")).isNull());
}

// Supplies the QApplication that the windows, menus and pixmaps need.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
