#include "shell/realservices.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using vx::ExitQuestion;
using vx::QuestionBox;

// The real exit question, answered from inside its own modal loop.
class TestQuestionBox : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void looks();
};

namespace {

using Act = std::function<void(QDialog *)>;

ExitQuestion::Answer askAndDo(const Act &act) {
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // A key that answers nothing would leave the box open: it is dismissed instead.
        QTimer::singleShot(5000, dialog, [dialog] { dialog->close(); });
        act(dialog);
    });
    return QuestionBox().ask();
}

QPushButton *buttonText(QDialog *dialog, const QString &text) {
    for (auto *b : dialog->findChildren<QPushButton *>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

void TestQuestionBox::answers_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("answer");
    QTest::newRow("Enter: the default yes") << 0 << int(ExitQuestion::Answer::Yes);
    QTest::newRow("Esc: no") << 1 << int(ExitQuestion::Answer::No);
    QTest::newRow("closed from its title bar") << 2 << int(ExitQuestion::Answer::Dismissed);
    QTest::newRow("the Nem button") << 3 << int(ExitQuestion::Answer::No);
    QTest::newRow("Alt+I") << 4 << int(ExitQuestion::Answer::Yes);
    QTest::newRow("i: the underlined letter of yes") << 5 << int(ExitQuestion::Answer::Yes);
    QTest::newRow("n: the underlined letter of no") << 6 << int(ExitQuestion::Answer::No);
    QTest::newRow("N with Shift") << 7 << int(ExitQuestion::Answer::No);
}

void TestQuestionBox::answers() {
    QFETCH(int, how);
    QFETCH(int, answer);
    const auto got = askAndDo([how](QDialog *d) {
        switch (how) {
        case 0:
            QTest::keyClick(d, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        case 2:
            d->close();
            break;
        case 3:
            QTest::mouseClick(buttonText(d, QStringLiteral("&Nem")), Qt::LeftButton);
            break;
        case 4:
            QTest::keyClick(d, Qt::Key_I, Qt::AltModifier);
            break;
        // Typed as the keyboard sends them: to the button that has the focus.
        case 5:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I);
            break;
        case 6:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
            break;
        case 7:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ShiftModifier);
            break;
        }
    });
    QCOMPARE(int(got), answer);
}

void TestQuestionBox::looks() {
    QString title, text;
    bool yesDefault = false;
    askAndDo([&](QDialog *d) {
        title = d->windowTitle();
        for (auto *label : d->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                text = label->text();
        yesDefault = buttonText(d, QStringLiteral("&Igen"))->isDefault();
        d->close();
    });
    QCOMPARE(title, QStringLiteral("Megerősítés"));
    QCOMPARE(text, QStringLiteral(" Egész biztosan kilépsz ? "));
    QVERIFY(yesDefault);
}

QTEST_MAIN(TestQuestionBox)
#include "tst_questionbox.moc"
