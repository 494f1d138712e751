// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading aloud: the speaker is handed what the status lines tell screen readers, and the question
// or verdict a control carries as the focus reaches it: the same texts, each once, in the order
// the child meets them.
#include "drills/drillhelpers.h"
#include "measures/conversiondrill.h"
#include "measures/hosszuform.h"
#include "measures/mertekform.h"

#include <QProgressBar>

using namespace vx;
using namespace vx::test;

namespace {

// Whatever the focus's arrival left pending is done, as it would be before the child hears it.
QStringList saidAfter(TestApp &app, qsizetype before) {
    settle();
    return app.speech.said.mid(before);
}

QString description(const QWidget *window, const char *name) {
    return child(window, name)->accessibleDescription();
}

} // namespace

class TestReadAloud : public QObject {
    Q_OBJECT
private slots:
    void arithmeticDrill();
    void conversionDrill();
};

void TestReadAloud::arithmeticDrill() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    script(app, {6, 3});
    ArithmeticDrill *drill = openDrill(app, "OsszeBtn");
    QVERIFY(drill);
    auto *annyi = child<QLineEdit>(drill, "Annyi");

    // The question as the window opens, with the answer box's focus.
    QCOMPARE(saidAfter(app, 0), QStringList{description(drill, "Annyi")});
    QVERIFY(!app.speech.said.last().isEmpty());

    // After each answer its verdict and the next question, once.
    qsizetype before = app.speech.said.size();
    answer(drill, QString::number(expected(drill)));
    QCOMPARE(saidAfter(app, before), QStringList{description(drill, "Annyi")});
    QVERIFY(app.speech.said.last().startsWith(spokenVerdict(true, false) + u' '));
    before = app.speech.said.size();
    answer(drill, QString::number(expected(drill) + 1));
    QCOMPARE(saidAfter(app, before), QStringList{description(drill, "Annyi")});
    QVERIFY(app.speech.said.last().startsWith(spokenVerdict(false, false) + u' '));
    const QString lastNews = app.speech.said.last();

    // F1: the counts, as the score gauge tells them, and the score.
    before = app.speech.said.size();
    QTest::keyClick(annyi, Qt::Key_F1);
    QCOMPARE(saidAfter(app, before).size(), 1);
    QVERIFY(app.speech.said.last().startsWith(description(drill, "Csik")));
    QVERIFY(app.speech.said.last().size() > description(drill, "Csik").size());

    // The end of the time, once however long the child waits.
    before = app.speech.said.size();
    for (int i = 0; i < 40; ++i)
        drill->ElteltIdoTimer();
    QCOMPARE(saidAfter(app, before), QStringList{QStringLiteral("Lejárt az idő.")});

    // Away to the score gauge and back: the last verdict and the question again.
    QTest::keyClick(annyi, Qt::Key_Tab);
    QVERIFY(!annyi->hasFocus());
    before = app.speech.said.size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(annyi->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{lastNews});
}

void TestReadAloud::conversionDrill() {
    TestApp app({}, false);
    app.readAloud = true;
    app.build();
    ConversionDrill *w = app.windows->HosszuForm;
    app.windows->Form1->show();
    QVERIFY(waitActive(app.windows->Form1));
    QTest::mouseClick(child(app.windows->Form1, "MertekBtn"), Qt::LeftButton);
    QVERIFY(waitActive(app.windows->MertekForm));
    QTest::mouseClick(child(app.windows->MertekForm, "Hosszusag"), Qt::LeftButton);
    QVERIFY(waitActive(w));
    QTest::mouseClick(child(w, "RBNkm"), Qt::LeftButton);

    // The task's question for the field the focus goes to, then for each field Tab reaches.
    app.random.script = {4};
    qsizetype before = app.speech.said.size();
    QTest::mouseClick(child(w, "Kovetkezo"), Qt::LeftButton);
    QVERIFY(child(w, "Nm")->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{description(w, "Nm")});
    QVERIFY(app.speech.said.last().contains(u'5'));
    QTest::keyClicks(child(w, "Nm"), QStringLiteral("5000"));
    before = app.speech.said.size();
    QTest::keyClick(child(w, "Nm"), Qt::Key_Tab);
    QCOMPARE(saidAfter(app, before), QStringList{description(w, "Ndm")});
    QVERIFY(description(w, "Ndm") != description(w, "Nm"));
    for (const auto &[field, typed] :
         {std::pair{"Ndm", "50000"}, std::pair{"Ncm", "500000"}, std::pair{"Nmm", "5000000"}}) {
        QTest::keyClicks(child(w, field), QString::fromLatin1(typed));
        QTest::keyClick(child(w, field), Qt::Key_Tab);
    }
    QVERIFY(child(w, "EllenBtn")->hasFocus());

    // Checked from the keyboard, the focus moves on before the verdict is known: the verdict
    // of this check is heard, after the question of the last field.
    before = app.speech.said.size();
    QTest::keyClick(child(w, "EllenBtn"), Qt::Key_Space);
    QVERIFY(child(w, "Kovetkezo")->hasFocus());
    QCOMPARE(saidAfter(app, before), QStringList{spokenVerdict(true, false)});

    // The next task, left empty and checked with the mouse: its own verdict.
    app.random.script = {0};
    QTest::keyClick(child(w, "Kovetkezo"), Qt::Key_Space);
    before = app.speech.said.size();
    QTest::mouseClick(child(w, "EllenBtn"), Qt::LeftButton);
    QCOMPARE(saidAfter(app, before), QStringList{spokenVerdict(false, false)});
}

QTEST_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
