// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the windows and hears of them: every control named in Hungarian,
// the question on screen in words, and what reaches a reader over the accessibility bus as the
// child answers, tabs and reads. Runs under X with the accessibility bus of a private session
// bus; a separate listener process (support/atspi_listen.py) stands in for the reader.
#include "core/units.h"
#include "drills/drillcore.h"
#include "drills/drillhelpers.h"
#include "measures/conversiondrill.h"
#include "support/driving.h"
#include "support/fakes.h"
#include "support/symboltables.h"
#include "ui/childwindow.h"
#include "ui/mainwindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Roles a reader stops at: controls and the texts and pictures that say something.
bool informative(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::StaticText:
    case QAccessible::ProgressBar:
    case QAccessible::ScrollBar:
    case QAccessible::Graphic:
    case QAccessible::Grouping:
        return true;
    default:
        return false;
    }
}

// The window's own controls, depth first; Qt's inner parts (a spin box's edit, a text box's
// scroll bars) belong to their control and are left out.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &out) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *c = iface->child(i);
        if (!c || !c->object() || c->object()->objectName().startsWith(u"qt_"))
            continue;
        auto *w = qobject_cast<QWidget *>(c->object());
        if (w && w->isWindow())
            continue;
        out << c;
        collect(c, out);
    }
}

QWidget *openWindow(TestApp &app, const QString &name) {
    for (QWidget *w : app.windows->all()) {
        if (w->objectName() != name)
            continue;
        if (auto *child = qobject_cast<ChildWindow *>(w))
            child->showModal();
        else
            w->show();
        return waitActive(w) ? w : nullptr;
    }
    return nullptr;
}

// An arithmetic window whose draws are all 6 and 3: 3 + 4, 7 - 4, 7 * 2, 14 : 2 every time.
QWidget *openDrawingSixAndThree(TestApp &app, const QString &name) {
    for (int i = 0; i < 20; ++i)
        app.random.script.insert(app.random.script.end(), {6, 3});
    return openWindow(app, name);
}

// What a reader is told, as the listener process reports it.
struct Event {
    QString type, role, name, description, line;
    int detail1 = 0;
    bool statusBar = false;
    QString text;    // a focused text box's whole text
    int runEnd = -1; // where the attribute run at its start ends
};

// How long an awaited event may take on a busy machine: a bound, never a pause.
constexpr int kPatience = 30000;

class Listener {
public:
    Listener() {
        // The mark a settle() sends: a control of its own that no window shows.
        mark_.setAccessibleName(QStringLiteral("vx-listener-mark"));
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral(VX_TESTS_DIR "/support/atspi_listen.py"),
                               QString::number(QCoreApplication::applicationPid())});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { read(); });
        process_.start();
    }
    ~Listener() {
        process_.kill();
        process_.waitForFinished();
    }

    bool ready() {
        return QTest::qWaitFor([this] { return ready_; }, kPatience);
    }

    // Waits until an event matches; the events seen so far stay, for dump().
    bool wait(const std::function<bool(const Event &)> &match, int ms = kPatience) {
        return QTest::qWaitFor(
            [&] {
                for (const Event &e : events_)
                    if (match(e))
                        return true;
                return false;
            },
            ms);
    }
    // Lets what is on its way arrive, so its absence means something. What the program still
    // has to tell is told once its pending events have run; then a mark is sent, which the bus
    // delivers after everything told before it: once the mark is heard, all of that is heard.
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QString mark = QString::number(++marksSent_);
        mark_.setAccessibleDescription(mark);
        if (!QTest::qWaitFor([&] { return markHeard_ == mark; }, kPatience))
            qWarning("the listener did not hear mark %s", qPrintable(mark));
    }
    void clear() { events_.clear(); }
    const QList<Event> &events() const { return events_; }

    QString dump() const {
        QStringList out;
        for (const Event &e : events_)
            out << QStringLiteral("%1 [%2 | %3] '%4' line='%5' d1=%6%7")
                       .arg(e.type, e.role, e.name, e.description, e.line)
                       .arg(e.detail1)
                       .arg(e.statusBar ? QStringLiteral(" in status bar") : QString());
        return out.join(u'\n');
    }

private:
    void read() {
        while (process_.canReadLine()) {
            const QByteArray line = process_.readLine().trimmed();
            if (line == "ready") {
                ready_ = true;
                continue;
            }
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            Event e;
            e.type = o.value(u"type").toString();
            e.role = o.value(u"role").toString();
            e.name = o.value(u"name").toString();
            e.description = o.value(u"description").toString();
            e.line = o.value(u"line").toString();
            e.detail1 = o.value(u"detail1").toInt();
            e.statusBar = o.value(u"statusBar").toBool();
            e.text = o.value(u"text").toString();
            e.runEnd = o.value(u"runEnd").toInt(-1);
            if (e.name == mark_.accessibleName()) {
                markHeard_ = e.description;
                continue;
            }
            events_ << e;
        }
    }

    QProcess process_;
    bool ready_ = false;
    QList<Event> events_;
    QWidget mark_;
    int marksSent_ = 0;
    QString markHeard_;
};

// Keys reach a widget late while a reader listens: Qt offers each to the accessibility bus first
// and delivers it when the bus has answered. Sends a key and waits until the widget has had it,
// so the next key goes where the focus then is.
class KeyDelivered : public QObject {
public:
    explicit KeyDelivered(QWidget *to) : to_(to) { to->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == to_ && event->type() == QEvent::KeyRelease)
            done_ = true;
        return false;
    }
    bool done() const { return done_; }

private:
    QPointer<QWidget> to_;
    bool done_ = false;
};

bool sendKey(QWidget *to, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    KeyDelivered delivered(to);
    QTest::keyClick(to, key, mods);
    return QTest::qWaitFor([&] { return delivered.done(); }, kPatience);
}

// The name a reader is told, the control's text where it has no name of its own.
QString nameOf(QWidget *w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

bool isFocus(const Event &e, QWidget *w) {
    return e.type == u"object:state-changed:focused" && e.detail1 == 1 && e.name == nameOf(w);
}

// Said through the window's status line, in the form Orca speaks at once and without naming a
// role: a notification in a status bar, appearing.
bool isSaid(const Event &e, const QString &text) {
    return e.type == u"object:state-changed:showing" && e.detail1 == 1 &&
           e.role == u"notification" && e.statusBar && e.name == text;
}

int countSaid(const Listener &listener, const QString &text) {
    return int(std::count_if(listener.events().begin(), listener.events().end(),
                             [&](const Event &e) { return isSaid(e, text); }));
}

// Keys reach the window late while a reader listens (they go by the bus first): type and wait
// until the box shows them.
bool typeAnswer(QLineEdit *box, const QString &answer) {
    QTest::keyClicks(box, answer);
    if (!QTest::qWaitFor([&] { return box->text() == answer; }, kPatience))
        return false;
    QTest::keyClick(box, Qt::Key_Return);
    return QTest::qWaitFor([&] { return box->text().isEmpty(); }, kPatience);
}

// The listener is registered, and Qt has learned of it: a focus change is heard.
bool hears(Listener &listener, QWidget *a, QWidget *b) {
    if (!listener.ready())
        return false;
    for (int i = 0; i < 20; ++i) {
        QWidget *to = i % 2 ? a : b;
        to->setFocus(Qt::OtherFocusReason);
        if (listener.wait([&](const Event &e) { return isFocus(e, to); }, 500))
            return true;
    }
    return false;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void answerBoxSaysTheQuestion_data();
    void answerBoxSaysTheQuestion();
    void answersAreAnnounced_data();
    void answersAreAnnounced();
    void settingsAreConfirmed();
    void countsOnDemand();
    void logIsReadLineByLine();
    void unitFieldsAreHeardOnceAndWhole();
    void onlyTheFocusedBoxTellsItsCaret();
    void helpIsReadLineByLine();
    void conversionTaskByEar();
    void conversionStartedByEar();
    void conversionLogInWords();
    void logStartsAtTheNewestLine();
    void menuKeepsItsButton();
    void nothingIsSaidAsASign_data();
    void nothingIsSaidAsASign();
};

void TestAccessibility::everyControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title"); // the caption as heard, without its dashes
    const std::pair<const char *, const char *> windows[] = {
        {"Form1", "Vendrix"},
        {"OsszeadForm", "Vendrix, Összeadás"},
        {"KivonForm", "Vendrix, Kivonás"},
        {"SzorzasForm", "Vendrix, Szorzás"},
        {"OsztasForm", "Vendrix, Osztás"},
        {"MertekForm", "Vendrix, Mértékegységek váltása"},
        {"AboutForm", "Vendrix, Segítség"},
        {"TeruletForm", "Vendrix, Terület átváltás"},
        {"HosszuForm", "Vendrix, Hosszúság átváltás"},
        {"TerfogatForm", "Vendrix, Térfogat átváltás"},
        {"TomegForm", "Vendrix, Tömeg átváltás"},
    };
    for (const auto &[name, title] : windows)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(title);
}

void TestAccessibility::everyControlIsNamed() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    TestApp app;
    app.random.fallback = 2; // the ten-range shows its pictures
    QWidget *w = openWindow(app, window);
    QVERIFY(w);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w);
    QVERIFY(root);
    QCOMPARE(root->role(), QAccessible::Window);
    QCOMPARE(root->text(QAccessible::Name), title);

    QList<QAccessibleInterface *> controls;
    collect(root, controls);
    QVERIFY(controls.size() > 3);
    // The text boxes' scroll bars are Qt's inner parts, but a reader stops at them too.
    for (QTextEdit *text : w->findChildren<QTextEdit *>())
        for (QScrollBar *bar : {text->verticalScrollBar(), text->horizontalScrollBar()})
            controls << QAccessible::queryAccessibleInterface(bar);
    QStringList unnamed;
    for (QAccessibleInterface *c : controls) {
        auto *widget = qobject_cast<QWidget *>(c->object());
        const bool focusable = widget && widget->focusPolicy() != Qt::NoFocus;
        if (!focusable && !informative(c->role()))
            continue;
        if (c->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << c->object()->objectName() + u'/' + c->object()->metaObject()->className();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));

    // A group is named once, as the focus enters it: a control labelled by the group around it
    // has the group's name said again by Orca at every arrow press.
    QStringList namedTwice;
    for (QAccessibleInterface *c : controls) {
        auto *widget = qobject_cast<QWidget *>(c->object());
        for (const auto &[label, relation] : c->relations(QAccessible::Label)) {
            auto *labelWidget = qobject_cast<QWidget *>(label->object());
            if (widget && labelWidget && labelWidget->isAncestorOf(widget))
                namedTwice << widget->objectName();
        }
    }
    QVERIFY2(namedTwice.isEmpty(), qPrintable(namedTwice.join(u", ")));
    for (QRadioButton *choice : w->findChildren<QRadioButton *>()) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(choice);
        QCOMPARE(i->role(), QAccessible::RadioButton);
        QCOMPARE(bool(i->state().checked), choice->isChecked());
    }

    // Names that would be read out as stray signs are given in words.
    for (QPushButton *b : w->findChildren<QPushButton *>()) {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(b);
        QVERIFY2(!i->text(QAccessible::Name).contains(u"<-"), qPrintable(b->objectName()));
    }
}

void TestAccessibility::answerBoxSaysTheQuestion_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("question");
    // Draws of 6 and 3 (the sum 7 split as 3 + 4; 7 - 4; 7 * 2; 14 : 2).
    QTest::newRow("addition") << "OsszeadForm"
                              << "Mennyi három plusz négy?";
    QTest::newRow("subtraction") << "KivonForm"
                                 << "Mennyi hét mínusz négy?";
    QTest::newRow("multiplication") << "SzorzasForm"
                                    << "Mennyi hétszer kettő?";
    QTest::newRow("division") << "OsztasForm"
                              << "Mennyi tizennégy osztva kettővel?";
}

void TestAccessibility::answerBoxSaysTheQuestion() {
    QFETCH(QString, window);
    QFETCH(QString, question);
    TestApp app;
    QWidget *w = openDrawingSixAndThree(app, window);
    QVERIFY(w);
    QAccessibleInterface *box =
        QAccessible::queryAccessibleInterface(w->findChild<QLineEdit *>(QStringLiteral("Annyi")));
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Válasz"));
    QVERIFY2(box->text(QAccessible::Description).startsWith(question),
             qPrintable(box->text(QAccessible::Description)));
}

void TestAccessibility::answersAreAnnounced_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("answer"); // right
    QTest::addColumn<QString>("question");
    // Draws of 6 and 3, as above.
    QTest::newRow("addition") << "OsszeadForm"
                              << "7"
                              << "Mennyi három plusz négy?";
    QTest::newRow("subtraction") << "KivonForm"
                                 << "3"
                                 << "Mennyi hét mínusz négy?";
    QTest::newRow("multiplication") << "SzorzasForm"
                                    << "14"
                                    << "Mennyi hétszer kettő?";
    QTest::newRow("division") << "OsztasForm"
                              << "7"
                              << "Mennyi tizennégy osztva kettővel?";
}

void TestAccessibility::answersAreAnnounced() {
    QFETCH(QString, window);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    TestApp app;
    QWidget *w = openDrawingSixAndThree(app, window);
    QVERIFY(w);
    auto *box = child<QLineEdit>(w, "Annyi");
    Listener reader;
    QVERIFY(hears(reader, box, child(w, "Csik")));
    box->setFocus(Qt::OtherFocusReason);
    reader.settle();
    reader.clear();

    // Right on time, then wrong and late: the verdict and the next question, said at once.
    QVERIFY(typeAnswer(box, answer));
    QVERIFY2(reader.wait([&](const Event &e) {
        return isSaid(e, QStringLiteral("Jó válasz. ") + question);
    }),
             qPrintable(reader.dump()));
    QMetaObject::invokeMethod(w, "IdoScrollChange", Q_ARG(int, 1));
    QMetaObject::invokeMethod(w, "ElteltIdoTimer");
    QMetaObject::invokeMethod(w, "ElteltIdoTimer");
    QMetaObject::invokeMethod(w, "ElteltIdoTimer");
    QVERIFY(typeAnswer(box, answer + u'1'));
    QVERIFY2(reader.wait([&](const Event &e) {
        return isSaid(e, QStringLiteral("Rossz válasz. Időn túl. ") + question);
    }),
             qPrintable(reader.dump()));
    reader.settle();
    // That the time is up is said once, and the gauges' changes are not told at all.
    QCOMPARE(countSaid(reader, QStringLiteral("Lejárt az idő.")), 1);
    for (const Event &e : reader.events())
        QVERIFY2(!e.type.startsWith(u"object:property-change:accessible-value"),
                 qPrintable(reader.dump()));

    // Opened again, the window says nothing of the last time.
    w->close();
    reader.settle();
    reader.clear();
    QVERIFY(openWindow(app, window));
    reader.settle();
    for (const Event &e : reader.events())
        QVERIFY2(!(e.type == u"object:state-changed:showing" && e.role == u"notification"),
                 qPrintable(reader.dump()));
}

void TestAccessibility::settingsAreConfirmed() {
    TestApp app;
    QWidget *w = openDrawingSixAndThree(app, QStringLiteral("SzorzasForm"));
    QVERIFY(w);
    auto *box = child<QLineEdit>(w, "Annyi");
    auto *limit = child(w, "IdoScroll");
    Listener reader;
    QVERIFY(hears(reader, box, limit));

    // A table chosen: the focus comes back to the answer box with the new table, not with the
    // last verdict.
    QVERIFY(typeAnswer(box, QStringLiteral("1")));
    reader.settle();
    reader.clear();
    QTest::mouseClick(child(w, "RB3"), Qt::LeftButton);
    QVERIFY2(reader.wait([&](const Event &e) {
        return isFocus(e, box) && e.description == u"Hármas szorzótábla. Mennyi hétszer kettő?";
    }),
             qPrintable(reader.dump()));

    // The time limit from the keyboard: the lowest with Home. The bar keeps the focus and tells
    // its new value; back in the answer box, the box says the new limit.
    limit->setFocus(Qt::TabFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(limit, Qt::Key_Home);
    QVERIFY2(reader.wait([&](const Event &e) {
        return e.type == u"object:property-change:accessible-value" && e.role == u"scroll bar";
    }),
             qPrintable(reader.dump()));
    QVERIFY(limit->hasFocus());
    box->setFocus(Qt::BacktabFocusReason);
    QVERIFY2(reader.wait([&](const Event &e) {
        return isFocus(e, box) && e.description == u"Válaszidő 1 másodperc. Mennyi hétszer kettő?";
    }),
             qPrintable(reader.dump()));
    QVERIFY(QAccessible::queryAccessibleInterface(limit)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("A le nyíl növeli")));
}

void TestAccessibility::countsOnDemand() {
    TestApp app;
    QWidget *w = openDrawingSixAndThree(app, QStringLiteral("OsszeadForm"));
    QVERIFY(w);
    auto *box = child<QLineEdit>(w, "Annyi");
    auto *score = child(w, "Csik");
    Listener reader;
    QVERIFY(hears(reader, box, child(w, "Memo")));
    box->setFocus(Qt::OtherFocusReason);
    QVERIFY(typeAnswer(box, QStringLiteral("7")));
    QVERIFY(typeAnswer(box, QStringLiteral("5")));
    QVERIFY(typeAnswer(box, QStringLiteral("7")));
    const QString counts =
        QStringLiteral("Összes kérdés 3. Jó válaszok száma 2. Rossz válaszok száma 1. Időn túl 0.");
    reader.settle();
    reader.clear();
    // One key says them without leaving the answer box; the next Tab stop tells them too.
    QTest::keyClick(box, Qt::Key_F1);
    QVERIFY2(reader.wait([&](const Event &e) {
        return isSaid(e, counts + QStringLiteral(" Jó válaszok aránya 66 százalék."));
    }),
             qPrintable(reader.dump()));
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY2(
        reader.wait([&](const Event &e) { return isFocus(e, score) && e.description == counts; }),
        qPrintable(reader.dump()));
}

void TestAccessibility::logIsReadLineByLine() {
    TestApp app;
    QWidget *w = openDrawingSixAndThree(app, QStringLiteral("OsszeadForm"));
    QVERIFY(w);
    auto *box = child<QLineEdit>(w, "Annyi");
    auto *log = child<QTextEdit>(w, "Memo");
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Return);
    QMetaObject::invokeMethod(w, "IdoScrollChange", Q_ARG(int, 1));
    QMetaObject::invokeMethod(w, "ElteltIdoTimer");
    QMetaObject::invokeMethod(w, "ElteltIdoTimer");
    QTest::keyClicks(box, QStringLiteral("8"));
    QTest::keyClick(box, Qt::Key_Return);
    // What the log shows and copies stays the lines as they are.
    QCOMPARE(log->toPlainText(), QStringLiteral("3+4=7\n3+4=8^"));

    Listener reader;
    QVERIFY(hears(reader, box, log));
    reader.clear();
    log->setFocus(Qt::TabFocusReason);
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(log, Qt::Key_Up);
    QVERIFY2(reader.wait([](const Event &e) {
        return e.type == u"object:text-caret-moved" &&
               e.line == u"három plusz négy egyenlő hét, jó válasz\n";
    }),
             qPrintable(reader.dump()));
    QTest::keyClick(log, Qt::Key_Down);
    QVERIFY2(reader.wait([](const Event &e) {
        return e.type == u"object:text-caret-moved" &&
               e.line == u"három plusz négy egyenlő nyolc, rossz válasz, időn túl";
    }),
             qPrintable(reader.dump()));
}

void TestAccessibility::unitFieldsAreHeardOnceAndWhole() {
    TestApp app;
    app.random.fallback = 5;
    auto *drill = qobject_cast<ConversionDrill *>(openWindow(app, QStringLiteral("HosszuForm")));
    QVERIFY(drill);
    auto *km = child<QLineEdit>(drill, "Nkm");
    auto *m = child<QLineEdit>(drill, "Nm");
    auto *dm = child<QLineEdit>(drill, "Ndm");
    Listener reader;
    QVERIFY(hears(reader, km, dm));

    // Tab into an empty field: its focus is the first thing a reader hears of it, so Orca
    // presents it, and nothing is told of its caret or selection.
    km->setFocus(Qt::OtherFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(km, Qt::Key_Tab);
    QVERIFY2(reader.wait([&](const Event &e) { return isFocus(e, m); }), qPrintable(reader.dump()));
    reader.settle();
    for (const Event &e : reader.events())
        QVERIFY2(e.name != nameOf(m) || !e.type.startsWith(u"object:text-"),
                 qPrintable(reader.dump()));

    // After a check: the field's number is told whole, once, with the focus.
    child<QRadioButton>(drill, "RBNkm")->click();
    QTest::mouseClick(child<QPushButton>(drill, "Kovetkezo"), Qt::LeftButton);
    m->setText(QStringLiteral("4000"));
    QTest::mouseClick(child<QPushButton>(drill, "EllenBtn"), Qt::LeftButton);
    km->setFocus(Qt::OtherFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(km, Qt::Key_Tab);
    QVERIFY(reader.wait([&](const Event &e) { return isFocus(e, m); }));
    reader.settle();
    int told = 0;
    for (const Event &e : reader.events()) {
        QVERIFY2(e.name != nameOf(m) || !e.type.startsWith(u"object:text-"),
                 qPrintable(reader.dump()));
        if (isFocus(e, m)) {
            ++told;
            QCOMPARE(e.text, QStringLiteral("4000"));
            QCOMPARE(e.runEnd, 4);
            QCOMPARE(e.description, QStringLiteral("Rossz"));
        }
    }
    QCOMPARE(told, 1);
}

// A box's caret and selection are news only while it has the focus: of a box left behind (a
// field the program fills in) a reader would take them for a move of the focus.
void TestAccessibility::onlyTheFocusedBoxTellsItsCaret() {
    TestApp app;
    QWidget *drill = openWindow(app, QStringLiteral("HosszuForm"));
    QVERIFY(drill);
    auto *km = child<QLineEdit>(drill, "Nkm");
    auto *m = child<QLineEdit>(drill, "Nm");
    Listener reader;
    QVERIFY(hears(reader, km, m));
    km->setText(QStringLiteral("1234"));
    m->setText(QStringLiteral("5678"));
    km->setFocus(Qt::OtherFocusReason);
    reader.settle();
    reader.clear();

    m->setCursorPosition(1);
    m->setSelection(1, 2);
    km->setCursorPosition(2);
    QVERIFY2(reader.wait([&](const Event &e) {
        return e.type == u"object:text-caret-moved" && e.name == nameOf(km);
    }),
             qPrintable(reader.dump()));
    reader.settle();
    for (const Event &e : reader.events())
        QVERIFY2(e.name != nameOf(m) || !e.type.startsWith(u"object:text-"),
                 qPrintable(reader.dump()));
}

void TestAccessibility::helpIsReadLineByLine() {
    TestApp app;
    QWidget *w = openWindow(app, QStringLiteral("AboutForm"));
    QVERIFY(w);
    auto *help = child<QTextEdit>(w, "RichEdit1");
    Listener reader;
    QVERIFY(hears(reader, help, child(w, "Vege")));
    help->setFocus(Qt::TabFocusReason);
    reader.clear();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(help, Qt::Key_Down);
    QVERIFY2(reader.wait([](const Event &e) {
        return e.type == u"object:text-caret-moved" &&
               e.line.startsWith(u"Kivonás egytől tízezerig, számkörökben");
    }),
             qPrintable(reader.dump()));
}

// A whole task from the keyboard: the next task's question comes with the focus in the first
// field to fill in, and the verdict with the focus back on the next task's button.
void TestAccessibility::conversionTaskByEar() {
    TestApp app;
    auto *drill = qobject_cast<ConversionDrill *>(openWindow(app, QStringLiteral("TeruletForm")));
    QVERIFY(drill);
    const auto &rows = drill->quantity().rows;
    auto *km = child<QLineEdit>(drill, "Nkm");
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(km);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Négyzetkilométer"));
    QAccessibleInterface *spin = QAccessible::queryAccessibleInterface(child(drill, "SpinHa"));
    QVERIFY(spin->text(QAccessible::Name).contains(QStringLiteral("hektár")));

    Listener reader;
    auto *next = child<QPushButton>(drill, "Kovetkezo");
    auto *check = child<QPushButton>(drill, "EllenBtn");
    QVERIFY(hears(reader, km, next));
    child<QRadioButton>(drill, QString::fromLatin1(rows[0].source))->click();
    QCOMPARE(field->text(QAccessible::Description), QStringLiteral("Ezt váltjuk át"));
    // Keys go by the accessibility bus first, where a reader may claim them: they arrive late.
    next->setFocus(Qt::TabFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(next, Qt::Key_Space);
    QVERIFY(QTest::qWaitFor([&] { return check->isEnabled(); }, kPatience));
    auto *ha = child<QLineEdit>(drill, "Ha");
    QVERIFY2(reader.wait([&](const Event &e) {
        return isFocus(e, ha) && e.description == u"1 négyzetkilométer hány hektár?";
    }),
             qPrintable(reader.dump()));
    const auto right = expectedValues(drill->quantity(), 0, km->text().toLongLong());
    for (size_t i = 1; i < rows.size(); ++i) {
        auto *f = drill->findChild<QLineEdit *>(QString::fromLatin1(rows[i].field));
        f->setText(QString::number(qint64(right[i]) + (i == 2 ? 1 : 0)));
    }
    check->setFocus(Qt::TabFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY2(reader.wait([&](const Event &e) {
        return isFocus(e, next) && e.description == u"Rossz válasz. Rossz a négyzetméter.";
    }),
             qPrintable(reader.dump()));
}

// A first run: no unit chosen. The arrows pick one, saying it with the focus; the next Tab stop
// is the next task's button; before a task the fields say how to get one.
void TestAccessibility::conversionStartedByEar() {
    TestApp app;
    auto *drill = qobject_cast<ConversionDrill *>(openWindow(app, QStringLiteral("HosszuForm")));
    QVERIFY(drill);
    QCOMPARE(drill->sourceRow(), -1);
    auto *km = child<QRadioButton>(drill, "RBNkm");
    auto *m = child<QRadioButton>(drill, "RBNm");
    auto *mm = child<QRadioButton>(drill, "RBNmm");
    auto *next = child<QPushButton>(drill, "Kovetkezo");
    QCOMPARE(
        QAccessible::queryAccessibleInterface(child(drill, "Nm"))->text(QAccessible::Description),
        QStringLiteral("Előbb kérj feladatot a Következő feladat gombbal"));
    Listener reader;
    QVERIFY(hears(reader, km, child(drill, "Nkm")));
    km->setFocus(Qt::TabFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(km, Qt::Key_Down);
    QVERIFY(QTest::qWaitFor([&] { return m->hasFocus(); }, kPatience));
    QVERIFY(m->isChecked());
    QVERIFY2(reader.wait([&](const Event &e) { return isFocus(e, m); }), qPrintable(reader.dump()));
    // Round at the ends, both ways.
    QTest::keyClick(m, Qt::Key_Up);
    QVERIFY(QTest::qWaitFor([&] { return km->hasFocus(); }, kPatience));
    QTest::keyClick(km, Qt::Key_Up);
    QVERIFY(QTest::qWaitFor([&] { return mm->hasFocus(); }, kPatience));
    QVERIFY(mm->isChecked());
    QCOMPARE(drill->sourceRow(), 4);
    QTest::keyClick(mm, Qt::Key_Tab);
    QVERIFY(QTest::qWaitFor([&] { return next->hasFocus(); }, kPatience));
    QVERIFY(next->isEnabled());
    QTest::keyClick(next, Qt::Key_Space);
    QVERIFY(QTest::qWaitFor([&] { return child<QPushButton>(drill, "EllenBtn")->isEnabled(); },
                            kPatience));
    QVERIFY(QAccessible::queryAccessibleInterface(child(drill, "Nkm"))
                ->text(QAccessible::Description)
                .endsWith(QStringLiteral("hány kilométer?")));
}

// A checked task's line, as a reader is told it: the units in words, a decimal with its comma,
// an empty field said to be empty, a switched-off field left out.
void TestAccessibility::conversionLogInWords() {
    TestApp app;
    auto *drill = qobject_cast<ConversionDrill *>(openWindow(app, QStringLiteral("HosszuForm")));
    QVERIFY(drill);
    child<QRadioButton>(drill, "RBNkm")->click();
    QTest::mouseClick(child<QPushButton>(drill, "Kovetkezo"), Qt::LeftButton);
    const QString km = child<QLineEdit>(drill, "Nkm")->text();
    child<QLineEdit>(drill, "Nm")->setText(QStringLiteral("4000"));
    child<QLineEdit>(drill, "Ndm")->setText(QStringLiteral("1.5"));
    child<QCheckBox>(drill, "CNcm")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(drill, "EllenBtn"), Qt::LeftButton);
    QAccessibleTextInterface *log =
        QAccessible::queryAccessibleInterface(child(drill, "Memo"))->textInterface();
    QVERIFY(log);
    QCOMPARE(log->text(0, log->characterCount()).section(u'\n', -1),
             km + QStringLiteral(" kilométer, 4000 méter, 1,5 deciméter, milliméter üres, "
                                 "rossz válasz"));
}

void TestAccessibility::logStartsAtTheNewestLine() {
    TestApp app;
    QWidget *w = openDrawingSixAndThree(app, QStringLiteral("OsszeadForm"));
    QVERIFY(w);
    auto *box = child<QLineEdit>(w, "Annyi");
    auto *log = child<QTextEdit>(w, "Memo");
    for (const char *answer : {"7", "8", "9"}) {
        QTest::keyClicks(box, QString::fromLatin1(answer));
        QTest::keyClick(box, Qt::Key_Return);
    }
    Listener reader;
    QVERIFY(hears(reader, box, child(w, "Csik")));
    box->setFocus(Qt::OtherFocusReason);
    reader.settle();
    reader.clear();
    // Onwards from the time limit.
    child(w, "IdoScroll")->setFocus(Qt::TabFocusReason);
    reader.settle();
    reader.clear();
    QTest::keyClick(child(w, "IdoScroll"), Qt::Key_Tab);
    QVERIFY(QTest::qWaitFor([&] { return log->hasFocus(); }, kPatience));
    QCOMPARE(log->textCursor().blockNumber(), 2);
    QVERIFY2(reader.wait([&](const Event &e) {
        return isFocus(e, log) &&
               QAccessible::queryAccessibleInterface(log)->textInterface()->cursorPosition() >=
                   int(QStringLiteral("három plusz négy egyenlő hét, jó válasz\n").size() * 2);
    }),
             qPrintable(reader.dump()));
    QTest::keyClick(log, Qt::Key_Up);
    QVERIFY2(reader.wait([](const Event &e) {
        return e.type == u"object:text-caret-moved" &&
               e.line == u"három plusz négy egyenlő nyolc, rossz válasz\n";
    }),
             qPrintable(reader.dump()));
}

// Back from a conversion window, the menu's focus is on the button that opened it.
void TestAccessibility::menuKeepsItsButton() {
    TestApp app;
    QWidget *menu = openWindow(app, QStringLiteral("MertekForm"));
    QVERIFY(menu);
    auto *volume = child<QPushButton>(menu, "TerfogatBtn");
    volume->setFocus(Qt::TabFocusReason);
    QTest::keyClick(volume, Qt::Key_Space);
    QWidget *drill = nullptr;
    for (QWidget *w : app.windows->all())
        if (w->objectName() == u"TerfogatForm")
            drill = w;
    QVERIFY(drill && waitActive(drill));
    drill->close();
    QVERIFY(waitActive(menu));
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == volume; }, kPatience));
}

void TestAccessibility::nothingIsSaidAsASign_data() {
    QTest::addColumn<QString>("window");
    for (const char *name :
         {"Form1", "OsszeadForm", "KivonForm", "SzorzasForm", "OsztasForm", "MertekForm",
          "AboutForm", "TeruletForm", "HosszuForm", "TerfogatForm", "TomegForm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Everything a reader is told while a window is used from the keyboard, run through the speech
// server's symbol tables at Orca's default punctuation level: no sign is said by its name.
void TestAccessibility::nothingIsSaidAsASign() {
    QFETCH(QString, window);
    static const SymbolTables tables;
    QVERIFY2(!tables.files().isEmpty(), "speech-dispatcher's symbol tables are not installed");
    // The tables do name what they should.
    QVERIFY(!tables.namedSigns(QStringLiteral("Mennyi 8-szor 2?")).isEmpty());

    TestApp app;
    app.random.fallback = 2;
    QWidget *w = openWindow(app, window);
    QVERIFY(w);
    QList<QWidget *> stops;
    for (QWidget *c : w->findChildren<QWidget *>())
        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
            stops << c;
    QVERIFY(stops.size() >= 2);
    Listener reader;
    QVERIFY(hears(reader, stops[0], stops[1]));

    // Each key goes where the focus is once the key before it has arrived.
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QVERIFY(sendKey(QApplication::focusWidget(), k, mods));
    };
    auto *drill = qobject_cast<ArithmeticDrill *>(w);
    auto *conversion = qobject_cast<ConversionDrill *>(w);
    if (drill) {
        auto *box = child<QLineEdit>(w, "Annyi");
        box->setFocus(Qt::OtherFocusReason);
        const QString right = QString::number(expected(drill));
        QVERIFY(typeAnswer(box, right));
        QVERIFY(typeAnswer(box, QString::number(expected(drill) + 1)));
        QMetaObject::invokeMethod(w, "IdoScrollChange", Q_ARG(int, 1));
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(w, "ElteltIdoTimer");
        QVERIFY(typeAnswer(box, QString::number(expected(drill))));
        key(Qt::Key_F1);
        QTest::mouseClick(child(w, "RB3"), Qt::LeftButton);
        QTest::mouseClick(child(w, "RB2"), Qt::LeftButton);
        child(w, "IdoScroll")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_End);
        child(w, "Memo")->setFocus(Qt::TabFocusReason);
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
            key(k);
    } else if (conversion) {
        child(w, "RBNkm")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
        key(Qt::Key_Space);
        QVERIFY(QTest::qWaitFor([&] { return child(w, "EllenBtn")->isEnabled(); }, kPatience));
        const auto &rows = conversion->quantity().rows;
        const size_t source = size_t(conversion->sourceRow());
        const auto right =
            expectedValues(conversion->quantity(), source,
                           child<QLineEdit>(w, rows[source].field)->text().toLongLong());
        for (size_t i = 0; i < rows.size(); ++i)
            child<QLineEdit>(w, rows[i].field)
                ->setText(QString::number(qint64(right[i]) + (i == 2 ? 1 : 0)));
        child(w, "EllenBtn")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        key(Qt::Key_F1);
        child(w, "Memo")->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Up);
        key(Qt::Key_Down);
    } else if (auto *help = w->findChild<QTextEdit *>(QStringLiteral("RichEdit1"))) {
        help->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20; ++i)
            key(Qt::Key_Down);
    }
    // Every stop of the tab chain, once round.
    stops[0]->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < stops.size() + 2; ++i)
        key(Qt::Key_Tab);
    reader.settle();

    QStringList heard;
    for (const Event &e : reader.events())
        heard << e.name << e.description << e.line << e.text;
    // And what a reader finds when it looks, in the window and every control.
    QList<QAccessibleInterface *> controls{QAccessible::queryAccessibleInterface(w)};
    collect(controls.front(), controls);
    for (QAccessibleInterface *c : controls)
        heard << c->text(QAccessible::Name) << c->text(QAccessible::Description);
    heard.removeDuplicates();
    QStringList named;
    for (const QString &text : heard) {
        const QStringList signs = tables.namedSigns(text);
        if (!signs.isEmpty())
            named << QStringLiteral("'%1': %2").arg(text, signs.join(QStringLiteral(", ")));
    }
    QVERIFY2(named.isEmpty(), qPrintable(named.join(u'\n')));
}

int main(int argc, char **argv) {
    // Qt tells the readers only while an accessibility bus is there: start one on a private
    // session bus and run again inside it.
    if (!qEnvironmentVariableIsSet("VX_A11Y_SESSION")) {
        std::vector<char *> args = {
            const_cast<char *>("dbus-run-session"),
            const_cast<char *>("--"),
            const_cast<char *>("sh"),
            const_cast<char *>("-c"),
            const_cast<char *>("VX_A11Y_SESSION=1; export VX_A11Y_SESSION; "
                               "\"$0\" --launch-immediately & bus=$!; "
                               "\"$@\"; status=$?; kill $bus 2>/dev/null; exit $status"),
            const_cast<char *>("/usr/libexec/at-spi-bus-launcher"),
        };
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp(args[0], args.data());
        perror("dbus-run-session");
        return 1;
    }
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    // The bridge connects to the bus in the background.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, kPatience))
        qFatal("the accessibility bus did not come up");
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_accessibility.moc"
