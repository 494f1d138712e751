#include "drills/drillstate.h"

#include "drills/loglayout.h"
#include "shell/accessible.h"
#include "shell/widgets.h"

#include <QLabel>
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
    // Nobody can undo a line of the log; an undo record per line would only grow with the session.
    log->setUndoRedoEnabled(false);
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
    appendLogLine(log, QStringList{line}, right);
}

void appendLogLine(QTextEdit *log, const QStringList &pieces, bool right) {
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    // Stated, so laying a line out does not look the block up in the whole log to read its
    // characters' direction; the lines are numbers and Latin units.
    block.setLayoutDirection(Qt::LeftToRight);
    QTextCharFormat chars;
    chars.setForeground(QColor::fromRgb(right ? kLogRight : kLogWrong));
    // One edit, so the document lays the new line out once rather than once per step.
    cursor.beginEditBlock();
    // An empty log has one empty block: the first line goes there.
    if (log->document()->isEmpty())
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    if (pieces.size() == 1) {
        cursor.insertText(pieces.front(), chars);
    } else {
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            chars.setProperty(kLogPiece, int(i % 2));
            cursor.insertText(pieces[i], chars);
        }
    }
    cursor.endEditBlock();
    log->ensureCursorVisible();
}

void setGauge(QProgressBar *gauge, int value) {
    gauge->setValue(std::clamp(value, gauge->minimum(), gauge->maximum()));
}

void nameDrillControls(const DrillControls &c) {
    // The counts keep their number as their name, so a change is heard as the new number; the
    // description says what is counted.
    speak(c.OsszSzam, {}, QStringLiteral("Összes kérdés"));
    speak(c.JoSzam, {}, QStringLiteral("Jó válaszok száma"));
    speak(c.RosszSzam, {}, QStringLiteral("Rossz válaszok száma"));
    speak(c.IdonTulSzam, {}, QStringLiteral("Időn túli válaszok száma"));
    speak(c.MennyiIdoVanRaSzoveg, {}, QStringLiteral("Válaszidő másodpercben"));
    speak(c.Csik, QStringLiteral("Jó válaszok aránya"), QStringLiteral("Százalékban"));
    speak(c.IdoCsik, QStringLiteral("Hátralévő idő"), QStringLiteral("Másodpercben"));
    speak(c.IdoScroll, QStringLiteral("Válaszidő"),
          QStringLiteral("Másodpercben, 1 és 120 között; fel és le nyíllal állítható"));
    speak(c.Memo, QStringLiteral("Válaszok táblája"),
          QStringLiteral("Jó válasz zöld, rossz válasz piros; a ^ jel az időtúllépést jelzi"));
}

QString spokenVerdict(bool right, bool late) {
    QString verdict = right ? QStringLiteral("Jó válasz.") : QStringLiteral("Rossz válasz.");
    if (late)
        verdict += QStringLiteral(" Időn túl.");
    return verdict;
}

} // namespace vx
