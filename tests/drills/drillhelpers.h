// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Opening and driving the arithmetic drill windows the way a child does.
#include "drills/drillcore.h"
#include "support/driving.h"
#include "support/fakes.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace vx::test {

inline QString label(const QWidget *window, const char *name) {
    return child<QLabel>(window, name)->text();
}

// The question on screen as the big labels show it: "3+4=".
inline QString shownQuestion(const QWidget *drill) {
    return label(drill, "Hanyszor") + label(drill, "Szorzasjel") + label(drill, "Mennyi") +
           label(drill, "Egyenlo");
}

// Clicks the main window's button and waits for the drill it opens.
inline ArithmeticDrill *openDrill(TestApp &app, const char *button) {
    TForm1 *form1 = app.windows->Form1;
    if (!form1->isVisible()) {
        form1->show();
        if (!waitActive(form1))
            return nullptr;
    }
    QTest::mouseClick(child<QPushButton>(form1, button), Qt::LeftButton);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *drill = qobject_cast<ArithmeticDrill *>(top);
        if (drill && drill->isVisible())
            return waitActive(drill) ? drill : nullptr;
    }
    return nullptr;
}

inline void answer(QWidget *drill, const QString &typed) {
    auto *annyi = child<QLineEdit>(drill, "Annyi");
    QTest::keyClicks(annyi, typed);
    QTest::keyClick(annyi, Qt::Key_Return);
}

// The result that belongs to the question on screen, worked out from the labels.
inline int expected(const QWidget *drill) {
    const int a = label(drill, "Hanyszor").toInt();
    const int b = label(drill, "Mennyi").toInt();
    const QString sign = label(drill, "Szorzasjel");
    if (sign == u"+")
        return a + b;
    if (sign == u"-")
        return a - b;
    if (sign == u"*")
        return a * b;
    return a / b;
}

struct LogLine {
    QString text;
    QColor colour;
    bool operator==(const LogLine &) const = default;
};

inline QList<LogLine> logLines(const QWidget *drill) {
    QList<LogLine> lines;
    const QTextDocument *doc = child<QTextEdit>(drill, "Memo")->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b.text().isEmpty())
            continue;
        lines << LogLine{b.text(), b.begin().fragment().charFormat().foreground().color()};
    }
    return lines;
}

inline QStringList counts(const QWidget *drill) {
    return {label(drill, "OsszSzam"), label(drill, "JoSzam"), label(drill, "RosszSzam"),
            label(drill, "IdonTulSzam")};
}

inline void script(TestApp &app, std::initializer_list<int> draws, int times = 50) {
    for (int i = 0; i < times; ++i)
        app.random.script.insert(app.random.script.end(), draws);
}

} // namespace vx::test

inline char *toString(const vx::test::LogLine &line) {
    return QTest::toString(line.text + u' ' + line.colour.name());
}
