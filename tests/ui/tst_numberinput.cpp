// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text that reaches an answer box or a unit field without a key of its own: committed by an input
// method (dead keys, ibus), pasted, dropped, or written through the accessibility interface. The
// boxes take it only where it keeps to their rule; refused text changes nothing. An input
// method's commit stands for typed keys: what no key could type is dropped from it first.
#include "drills/drillcore.h"
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"
#include "support/driving.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vx;
using namespace vx::test;

class TestNumberInput : public QObject {
    Q_OBJECT
private slots:
    void everyWay_data();
    void everyWay();
    void raisedAndLoweredDigitKeys_data();
    void raisedAndLoweredDigitKeys();
    void readOnlyFieldTakesNothing();
};

namespace {

// The box in its window, opened as a child opens it: "Annyi" of the drill behind the main
// window's button, or a unit field of the length window.
QLineEdit *openBox(TestApp &app, const QByteArray &where) {
    TForm1 *form1 = app.windows->Form1;
    form1->show();
    if (!waitActive(form1))
        return nullptr;
    const QList<QByteArray> path = where.split('/');
    QTest::mouseClick(child<QPushButton>(form1, path[0]), Qt::LeftButton);
    QWidget *window = QApplication::activeWindow();
    if (path[0] == "MertekBtn") {
        if (!waitActive(app.windows->MertekForm))
            return nullptr;
        QTest::mouseClick(child<QPushButton>(app.windows->MertekForm, "Hosszusag"), Qt::LeftButton);
        window = app.windows->HosszuForm;
    } else {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<ArithmeticDrill *>(top))
                window = top;
    }
    if (!window || !waitActive(window))
        return nullptr;
    auto *box = child<QLineEdit>(window, path[1]);
    box->setFocus();
    return box;
}

QAccessibleEditableTextInterface *editable(QLineEdit *box) {
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(box);
    return reader ? reader->editableTextInterface() : nullptr;
}

// Each way puts the text in at the end of what the box holds.
enum class Way { InputMethod, ShiftInsert, Drop, AccessibleInsert, AccessibleSetContents };

const char *nameOf(Way way) {
    switch (way) {
    case Way::InputMethod:
        return "input method";
    case Way::ShiftInsert:
        return "Shift+Insert";
    case Way::Drop:
        return "drop";
    case Way::AccessibleInsert:
        return "accessible insert";
    case Way::AccessibleSetContents:
        return "accessible contents";
    }
    return "";
}

// Returns whether the box accepted the text as a drop, for a drop; true otherwise.
bool bring(QLineEdit *box, Way way, const QString &text) {
    switch (way) {
    case Way::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        return true;
    }
    case Way::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPointF end(box->width() - 4, box->height() / 2.0);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              {});
        QApplication::sendEvent(box, &enter);
        const bool offered = enter.isAccepted();
        QDropEvent drop(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        QDragLeaveEvent leave;
        QApplication::sendEvent(box, &leave);
        return offered && drop.isAccepted();
    }
    case Way::AccessibleInsert:
        editable(box)->insertText(int(box->text().size()), text);
        return true;
    case Way::AccessibleSetContents:
        // What a reader's "set text contents" does.
        editable(box)->replaceText(0, int(box->text().size()), box->text() + text);
        return true;
    }
    return false;
}

} // namespace

void TestNumberInput::everyWay_data() {
    QTest::addColumn<QByteArray>("where");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("after");     // pasted, dropped or written by a reader
    QTest::addColumn<QString>("committed"); // by an input method, as keys
    const QByteArray addition = "OsszeBtn/Annyi", multiplication = "SzorozBtn/Annyi",
                     unit = "MertekBtn/Nm";
    // Dead keys on the Hungarian layout, composed, and what ibus commits for them.
    QTest::newRow("answer: dead acute, a") << addition << ""
                                           << "á"
                                           << ""
                                           << "";
    QTest::newRow("answer: acute, 5") << addition << ""
                                      << "´5"
                                      << ""
                                      << "5";
    QTest::newRow("answer: diaeresis, 8") << addition << "7"
                                          << "¨8"
                                          << "7"
                                          << "78";
    QTest::newRow("answer: caron, circumflex") << multiplication << ""
                                               << "ˇ^"
                                               << ""
                                               << "";
    // The circumflex and the caron make a digit a raised or a lowered one: the digit was meant.
    // Pasted, such a digit is no digit of the box.
    QTest::newRow("answer: circumflex, 5") << addition << "1"
                                           << "⁵"
                                           << "1"
                                           << "15";
    QTest::newRow("answer: caron, digits") << multiplication << ""
                                           << "₁₂"
                                           << ""
                                           << "12";
    QTest::newRow("unit: raised and lowered digits") << unit << "2,"
                                                     << "¹₀⁰"
                                                     << "2."
                                                     << "2.100";
    QTest::newRow("answer: a sum") << addition << ""
                                   << "7a-3"
                                   << ""
                                   << "73";
    QTest::newRow("answer: other digits") << addition << ""
                                          << "٤٢"
                                          << ""
                                          << "";
    QTest::newRow("answer: digits") << addition << "1"
                                    << "42"
                                    << "142"
                                    << "142";
    // Held to the box's length, as typing the same digits would be.
    QTest::newRow("answer: too long") << addition << "123"
                                      << "4567"
                                      << "12345"
                                      << "12345";
    QTest::newRow("answer: too long, 3") << multiplication << "12"
                                         << "345"
                                         << "123"
                                         << "123";
    QTest::newRow("unit: a log line") << unit << ""
                                      << "6 km 6000 m  dm  cm  mm"
                                      << ""
                                      << "66000";
    QTest::newRow("unit: 5é2") << unit << ""
                               << "5é2"
                               << ""
                               << "52";
    QTest::newRow("unit: dead acute, e") << unit << "7"
                                         << "é"
                                         << "7"
                                         << "7";
    QTest::newRow("unit: a sign") << unit << ""
                                  << "-3"
                                  << ""
                                  << "3";
    QTest::newRow("unit: an exponent") << unit << ""
                                       << "1e3"
                                       << ""
                                       << "13";
    QTest::newRow("unit: a comma") << unit << ""
                                   << "3,5"
                                   << "3.5"
                                   << "3.5";
    QTest::newRow("unit: a comma after digits") << unit << "2"
                                                << ",5"
                                                << "2.5"
                                                << "2.5";
    QTest::newRow("unit: after a point") << unit << "2."
                                         << "5"
                                         << "2.5"
                                         << "2.5";
    QTest::newRow("unit: a second point") << unit << "2."
                                          << "1.5"
                                          << "2."
                                          << "2.";
    QTest::newRow("unit: a second comma") << unit << "2,5"
                                          << ",0"
                                          << "2.5"
                                          << "2.5";
    QTest::newRow("unit: two commas") << unit << ""
                                      << "1,2,3"
                                      << ""
                                      << "";
}

void TestNumberInput::everyWay() {
    QFETCH(QByteArray, where);
    QFETCH(QString, before);
    QFETCH(QString, arriving);
    QFETCH(QString, after);
    QFETCH(QString, committed);
    TestApp app;
    QLineEdit *box = openBox(app, where);
    QVERIFY(box);
    // The box's own text, as typed.
    QTest::keyClicks(box, before);
    const QString typed = box->text();
    QCOMPARE(typed, QString(before).replace(u',', u'.'));
    for (Way way : {Way::InputMethod, Way::ShiftInsert, Way::Drop, Way::AccessibleInsert,
                    Way::AccessibleSetContents}) {
        box->setText(typed);
        box->end(false);
        const bool taken = bring(box, way, arriving);
        const QString wanted = way == Way::InputMethod ? committed : after;
        QVERIFY2(box->text() == wanted,
                 qPrintable(QStringLiteral("%1: \"%2\"").arg(nameOf(way), box->text())));
        if (way == Way::Drop)
            QCOMPARE(taken, after != typed);
    }
    // A refused text leaves nothing to be judged: Enter opens no box.
    if (where.endsWith("Annyi")) {
        box->setText(QString());
        bring(box, Way::ShiftInsert, arriving);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(app.errors.messages, QStringList());
}

void TestNumberInput::raisedAndLoweredDigitKeys_data() {
    QTest::addColumn<QByteArray>("where");
    QTest::addColumn<QString>("keys"); // one key for each character, typing it
    QTest::addColumn<QString>("shown");
    QTest::newRow("answer: a raised digit") << QByteArray("OsszeBtn/Annyi") << "1⁵"
                                            << "15";
    QTest::newRow("answer: lowered digits") << QByteArray("SzorozBtn/Annyi") << "₁₂"
                                            << "12";
    QTest::newRow("answer: other digits stay out") << QByteArray("OsszeBtn/Annyi") << "٤²"
                                                   << "2";
    QTest::newRow("unit: both, after a comma") << QByteArray("MertekBtn/Nm") << "2,¹₀⁰"
                                               << "2.100";
}

// A key whose text is a raised or a lowered digit (as a keyboard gives it after the dead
// circumflex or caron) types the digit.
void TestNumberInput::raisedAndLoweredDigitKeys() {
    QFETCH(QByteArray, where);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    TestApp app;
    QLineEdit *box = openBox(app, where);
    QVERIFY(box);
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(box->text(), shown);
}

void TestNumberInput::readOnlyFieldTakesNothing() {
    TestApp app;
    QLineEdit *nm = openBox(app, "MertekBtn/Nm");
    QVERIFY(nm);
    QWidget *w = nm->window();
    QTest::mouseClick(child<QRadioButton>(w, "RBNkm"), Qt::LeftButton);
    app.random.script = {4};
    QTest::mouseClick(child<QPushButton>(w, "Kovetkezo"), Qt::LeftButton);
    QTest::keyClicks(nm, QStringLiteral("5000"));
    QTest::mouseClick(child<QPushButton>(w, "EllenBtn"), Qt::LeftButton);
    QVERIFY(nm->isReadOnly());
    for (Way way : {Way::InputMethod, Way::ShiftInsert, Way::Drop, Way::AccessibleInsert,
                    Way::AccessibleSetContents}) {
        const bool taken = bring(nm, way, QStringLiteral("1"));
        QVERIFY2(nm->text() == u"5000", nameOf(way));
        if (way == Way::Drop)
            QVERIFY(!taken);
    }
    editable(nm)->deleteText(0, 2);
    QCOMPARE(nm->text(), QStringLiteral("5000"));
}

QTEST_MAIN(TestNumberInput)
#include "tst_numberinput.moc"
