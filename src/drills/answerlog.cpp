// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/answerlog.h"

#include "access/accessible.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vx {

AnswerLog::AnswerLog(QWidget *parent) : SpokenText(parent) {
    // The keyboard moves a caret through the lines, which readers follow; it is not drawn, so
    // the log looks as it always did.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCursorWidth(0);
    verticalScrollBar()->setAccessibleName(QStringLiteral("Válaszok táblája"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Válaszok táblája"));
}

QString AnswerLog::spokenLine(const QTextBlock &block) const {
    return spokenLine(block.text().replace(QChar::Nbsp, u' '),
                      block.blockFormat().intProperty(kVerdictProperty),
                      SpokenText::spokenLine(block));
}

QString AnswerLog::spokenLine(const QString &line, int verdict, const QString &words) {
    // The empty line a conversion log starts with has nothing to say.
    if (!(verdict & (Right | Wrong)) || line.trimmed().isEmpty())
        return line;
    // The late mark is said in words, and the blanks that end a conversion line are not said.
    QString said = words.isEmpty() ? line : words;
    while (said.endsWith(u' ') || ((verdict & LateFlag) && said.endsWith(u'^')))
        said.chop(1);
    said += (verdict & Right) ? QStringLiteral(", jó válasz") : QStringLiteral(", rossz válasz");
    if (verdict & LateFlag)
        said += QStringLiteral(", időn túl");
    return said;
}

void AnswerLog::focusInEvent(QFocusEvent *event) {
    // Tabbed into, the reader starts at the newest answer; the move itself is no news, the focus
    // that follows says the line. Back from another window, the caret stays where it was.
    const bool tabbed =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (tabbed && !document()->isEmpty()) {
        const QuietCaret quiet(this);
        QTextCursor c(document()->lastBlock());
        setTextCursor(c);
    }
    SpokenText::focusInEvent(event);
}

} // namespace vx
