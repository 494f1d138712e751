#include "drills/drillstate.h"

#include "shell/widgets.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

namespace vx {

QTextEdit *makeAnswerLog(QWidget *window, const QRect &place, int pixelSize) {
    auto *log = named(new QTextEdit(window), "Memo");
    log->setGeometry(place);
    log->setReadOnly(true);
    log->setFrameShape(QFrame::NoFrame);
    log->setFont(arial(pixelSize));
    log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    log->setContextMenuPolicy(Qt::NoContextMenu);
    // The scroll bars' own scrolling menu would run a nested event loop.
    log->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    log->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    log->setProperty("vxRole", QStringLiteral("log"));
    return log;
}

void appendLogLine(QTextEdit *log, const QString &line, bool right) {
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    QTextCharFormat chars;
    chars.setForeground(QColor::fromRgb(right ? kLogRight : kLogWrong));
    // One edit, so the document lays the new line out once rather than once per step.
    cursor.beginEditBlock();
    // An empty log has one empty block: the first line goes there.
    if (log->document()->isEmpty())
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    cursor.insertText(line, chars);
    cursor.endEditBlock();
    log->ensureCursorVisible();
}

void setGauge(QProgressBar *gauge, int value) {
    gauge->setValue(std::clamp(value, gauge->minimum(), gauge->maximum()));
}

} // namespace vx
