// What a screen reader finds in the windows: every control named in Hungarian, the question on
// screen in words, and the verdict, the log line and the counts told as they change. Runs under
// X with the accessibility bus of a private session bus, as a reader on Linux would hear it.
#include "drills/drillcore.h"
#include "measures/conversiondrill.h"
#include "shell/childwindow.h"
#include "shell/mainwindow.h"
#include "support/fakes.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <unistd.h>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

struct Heard {
    QAccessible::Event type;
    QString object; // objectName
    QString text;   // the name, description, value or inserted text the event is about
};

QList<Heard> g_heard;

void record(QAccessibleEvent *event) {
    QAccessibleInterface *iface = event->accessibleInterface();
    QObject *object = event->object() ? event->object() : (iface ? iface->object() : nullptr);
    Heard h{event->type(), object ? object->objectName() : QString(), {}};
    switch (event->type()) {
    case QAccessible::NameChanged:
        h.text = iface ? iface->text(QAccessible::Name) : QString();
        break;
    case QAccessible::DescriptionChanged:
        h.text = iface ? iface->text(QAccessible::Description) : QString();
        break;
    case QAccessible::ValueChanged:
        h.text = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
        break;
    case QAccessible::TextInserted:
        h.text = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
        break;
    case QAccessible::TextUpdated:
        // Reported as a text insertion, which is what readers act on.
        h.type = QAccessible::TextInserted;
        h.text = static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
        break;
    default:
        return;
    }
    g_heard << h;
}

bool heard(QAccessible::Event type, const QString &object, const QString &containing) {
    for (const Heard &h : g_heard)
        if (h.type == type && h.object == object && h.text.contains(containing))
            return true;
    return false;
}

QString dump() {
    QStringList out;
    for (const Heard &h : g_heard)
        out << QStringLiteral("%1 %2 '%3'").arg(int(h.type), 0, 16).arg(h.object, h.text);
    return out.join(u'\n');
}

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

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QAccessible::isActive(), "the accessibility bus did not come up");
        QAccessible::installUpdateHandler(record);
    }
    void init() { g_heard.clear(); }

    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void answerBoxSaysTheQuestion_data();
    void answerBoxSaysTheQuestion();
    void arithmeticAnswerIsTold();
    void conversionCheckIsTold();
};

void TestAccessibility::everyControlIsNamed_data() {
    QTest::addColumn<QString>("window");
    for (const char *name :
         {"Form1", "OsszeadForm", "KivonForm", "SzorzasForm", "OsztasForm", "MertekForm",
          "AboutForm", "TeruletForm", "HosszuForm", "TerfogatForm", "TomegForm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibility::everyControlIsNamed() {
    QFETCH(QString, window);
    TestApp app;
    app.random.fallback = 2; // the ten-range shows its pictures
    QWidget *w = openWindow(app, window);
    QVERIFY(w);
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(w);
    QVERIFY(root);
    QCOMPARE(root->role(), QAccessible::Window);
    QCOMPARE(root->text(QAccessible::Name), w->windowTitle());

    QList<QAccessibleInterface *> controls;
    collect(root, controls);
    QVERIFY(controls.size() > 3);
    QStringList unnamed;
    for (QAccessibleInterface *c : controls) {
        auto *widget = qobject_cast<QWidget *>(c->object());
        const bool focusable = widget && widget->focusPolicy() != Qt::NoFocus;
        if (!focusable && !informative(c->role()))
            continue;
        if (c->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << c->object()->objectName() + u'/' + QString::number(int(c->role()), 16);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));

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
                              << "Mennyi 3 plusz 4?";
    QTest::newRow("subtraction") << "KivonForm"
                                 << "Mennyi 7 mínusz 4?";
    QTest::newRow("multiplication") << "SzorzasForm"
                                    << "Mennyi 7-szer 2?";
    QTest::newRow("division") << "OsztasForm"
                              << "Mennyi 14 osztva 2-vel?";
}

void TestAccessibility::answerBoxSaysTheQuestion() {
    QFETCH(QString, window);
    QFETCH(QString, question);
    TestApp app;
    for (int i = 0; i < 20; ++i)
        app.random.script.insert(app.random.script.end(), {6, 3});
    QWidget *w = openWindow(app, window);
    QVERIFY(w);
    QAccessibleInterface *box =
        QAccessible::queryAccessibleInterface(w->findChild<QLineEdit *>(QStringLiteral("Annyi")));
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Válasz"));
    QCOMPARE(box->text(QAccessible::Description), question);
}

void TestAccessibility::arithmeticAnswerIsTold() {
    TestApp app;
    for (int i = 0; i < 20; ++i)
        app.random.script.insert(app.random.script.end(), {6, 3});
    QWidget *w = openWindow(app, QStringLiteral("OsszeadForm"));
    QVERIFY(w);
    auto *box = w->findChild<QLineEdit *>(QStringLiteral("Annyi"));
    g_heard.clear();
    QTest::keyClicks(box, QStringLiteral("7"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(heard(QAccessible::DescriptionChanged, QStringLiteral("Annyi"),
                   QStringLiteral("Jó válasz. Mennyi 3 plusz 4?")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::TextInserted, QStringLiteral("Memo"), QStringLiteral("3+4=7")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::NameChanged, QStringLiteral("JoSzam"), QStringLiteral("1")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::ValueChanged, QStringLiteral("Csik"), QStringLiteral("100")),
             qPrintable(dump()));
    QAccessibleInterface *count =
        QAccessible::queryAccessibleInterface(w->findChild<QLabel *>(QStringLiteral("JoSzam")));
    QCOMPARE(count->text(QAccessible::Description), QStringLiteral("Jó válaszok száma"));

    // The same verdict and question again are told again; late and wrong is told so.
    g_heard.clear();
    w->metaObject()->invokeMethod(w, "IdoScrollChange", Q_ARG(int, 1));
    w->metaObject()->invokeMethod(w, "ElteltIdoTimer");
    w->metaObject()->invokeMethod(w, "ElteltIdoTimer");
    QTest::keyClicks(box, QStringLiteral("8"));
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(heard(QAccessible::DescriptionChanged, QStringLiteral("Annyi"),
                   QStringLiteral("Rossz válasz. Időn túl. Mennyi 3 plusz 4?")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::NameChanged, QStringLiteral("IdonTulSzam"), QStringLiteral("1")),
             qPrintable(dump()));
}

void TestAccessibility::conversionCheckIsTold() {
    TestApp app;
    auto *drill = qobject_cast<ConversionDrill *>(openWindow(app, QStringLiteral("TeruletForm")));
    QVERIFY(drill);
    const auto &rows = drill->quantity().rows;
    auto *km = drill->findChild<QLineEdit *>(QStringLiteral("Nkm"));
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(km);
    QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Négyzetkilométer"));
    QAccessibleInterface *spin = QAccessible::queryAccessibleInterface(
        drill->findChild<QWidget *>(QStringLiteral("SpinHa")));
    QVERIFY(spin->text(QAccessible::Name).contains(QStringLiteral("hektár")));

    drill->findChild<QRadioButton *>(QString::fromLatin1(rows[0].source))->click();
    QCOMPARE(field->text(QAccessible::Description), QStringLiteral("Ezt váltjuk át"));
    QTest::mouseClick(drill->findChild<QPushButton *>(QStringLiteral("Kovetkezo")), Qt::LeftButton);
    for (size_t i = 1; i < rows.size(); ++i) {
        auto *f = drill->findChild<QLineEdit *>(QString::fromLatin1(rows[i].field));
        f->setText(QString::number(qint64(drill->elvart()[i]) + (i == 2 ? 1 : 0)));
    }
    g_heard.clear();
    QTest::mouseClick(drill->findChild<QPushButton *>(QStringLiteral("EllenBtn")), Qt::LeftButton);
    QVERIFY2(heard(QAccessible::DescriptionChanged, QStringLiteral("Kovetkezo"),
                   QStringLiteral("Rossz válasz.")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::DescriptionChanged, QString::fromLatin1(rows[2].field),
                   QStringLiteral("Rossz")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::DescriptionChanged, QString::fromLatin1(rows[1].field),
                   QStringLiteral("Jó")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::NameChanged, QStringLiteral("RosszSzam"), QStringLiteral("1")),
             qPrintable(dump()));
    QVERIFY2(heard(QAccessible::TextInserted, QStringLiteral("Memo"), QStringLiteral(" km2 ")),
             qPrintable(dump()));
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
    QAccessible::isActive();
    for (QDeadlineTimer wait(10000); !QAccessible::isActive() && !wait.hasExpired();) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_accessibility.moc"
