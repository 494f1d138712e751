// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/realservices.h"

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

struct Asked {
    bool shown = false; // the box was there to act on
    bool ended = false; // and the act ended the question
    ExitQuestion::Answer answer = ExitQuestion::Answer::Dismissed;
};

// Asks the real question and acts on the box from inside its modal loop. Whatever went wrong in
// there, a box still open is closed afterwards, so a failed check fails the test at once instead
// of leaving the question open until the test runner's time runs out.
Asked askAndDo(const Act &act) {
    Asked asked;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        asked.shown = dialog && QTest::qWaitForWindowExposed(dialog);
        if (asked.shown) {
            act(dialog);
            // A mnemonic clicks its button a moment later.
            asked.ended = QTest::qWaitFor([dialog] { return !dialog->isVisible(); });
        }
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *open = qobject_cast<QDialog *>(w); open && open->isVisible())
                open->reject();
    });
    asked.answer = QuestionBox().ask();
    return asked;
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
    const Asked asked = askAndDo([how](QDialog *d) {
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
    QVERIFY(asked.shown);
    QVERIFY(asked.ended);
    QCOMPARE(int(asked.answer), answer);
}

void TestQuestionBox::looks() {
    QString title, text;
    bool yesDefault = false;
    const Asked asked = askAndDo([&](QDialog *d) {
        title = d->windowTitle();
        for (auto *label : d->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                text = label->text();
        yesDefault = buttonText(d, QStringLiteral("&Igen"))->isDefault();
        d->close();
    });
    QVERIFY(asked.shown);
    QCOMPARE(title, QStringLiteral("Megerősítés"));
    QCOMPARE(text, QStringLiteral(" Egész biztosan kilépsz ? "));
    QVERIFY(yesDefault);
}

QTEST_MAIN(TestQuestionBox)
#include "tst_questionbox.moc"
