// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/drillpanel.h"

#include "access/accessible.h"
#include "access/announcer.h"
#include "access/readaloud.h"
#include "drills/answerlog.h"
#include "ui/pushbutton.h"
#include "ui/widgets.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace vx {

namespace {

// A count's caption as it is said: "Összes kérdés", without the colon.
QString captionWords(const QLabel *caption) {
    QString words = caption->text();
    while (words.endsWith(u':') || words.endsWith(u' '))
        words.chop(1);
    return words;
}

} // namespace

DrillPanel::DrillPanel(QWidget *window, DrillState &state, const DrillPanelLook &look,
                       Speaker *speaker)
    : window_(window), speaker_(speaker), state_(state), look_(look) {}

void DrillPanel::addCounts() {
    // A caption, and a right-aligned number wide enough for five digits.
    const QFont font = arial(look_.countPixelSize);
    const QFontMetrics fm(font);
    const int numberWidth = fm.horizontalAdvance(QStringLiteral("99999"));
    auto add = [&](QLabel *&caption, const char *captionName, const char *text, QLabel *&number,
                   const char *numberName, const DrillPanelLook::Count &place) {
        const int numberLeft = place.numberEnd.x() - numberWidth;
        caption = named(new QLabel(QString::fromUtf8(text), window_), captionName);
        caption->setFont(font);
        if (look_.captionsReachNumbers) {
            caption->setGeometry(place.caption.x(), place.caption.y(),
                                 numberLeft - place.caption.x(), fm.height());
        } else {
            caption->move(place.caption);
            caption->adjustSize();
        }
        number = named(new QLabel(QStringLiteral("999"), window_), numberName);
        number->setFont(font);
        number->setAlignment(look_.numberAlignment);
        number->setGeometry(numberLeft, place.numberEnd.y(), numberWidth, fm.height());
    };
    add(OsszKerdes, "OsszKerdes", "Összes kérdés:", OsszSzam, "OsszSzam", look_.questions);
    add(JoValasz, "JoValasz", "Jó válaszok száma:", JoSzam, "JoSzam", look_.right);
    add(RosszValasz, "RosszValasz", "Rossz válaszok száma:", RosszSzam, "RosszSzam", look_.wrong);
    add(IdonTul, "IdonTul", "Időn túl:", IdonTulSzam, "IdonTulSzam", look_.late);

    Csik = named(new QProgressBar(window_), "Csik");
    Csik->setGeometry(look_.score);
    Csik->setRange(0, 100);
    Csik->setValue(0);
    Csik->setFormat(QStringLiteral("%v%"));
    Csik->setAlignment(Qt::AlignCenter);
    Csik->setFont(arial(16));
    if (look_.maroon)
        Csik->setProperty("vxRole", QStringLiteral("maroon"));
    // The labels are no stops of Tab: the score gauge is, and tells the counts with it.
    Csik->setFocusPolicy(Qt::TabFocus);
    // Told afresh after every answer, a bare percentage would speak over the next question.
    keepValueQuiet(Csik);
    keepDescriptionQuiet(Csik);

    auto *tell = new QAction(window_);
    tell->setObjectName(QStringLiteral("tellCounts"));
    tell->setShortcut(Qt::Key_F1);
    tell->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(tell, &QAction::triggered, window_,
                     [this] { sayAloud(speaker_, window_, spokenCounts()); });
    window_->addAction(tell);
}

void DrillPanel::addTimeLimit(int tickMs) {
    MennyiIdoVanRaSzoveg = named(new QLabel(window_), "MennyiIdoVanRaSzoveg");
    MennyiIdoVanRaSzoveg->setGeometry(look_.timeText);
    MennyiIdoVanRaSzoveg->setFont(arial(13));
    MennyiIdoVanRaSzoveg->setAlignment(Qt::AlignCenter);

    IdoScroll = named(new QScrollBar(Qt::Vertical, window_), "IdoScroll");
    IdoScroll->setGeometry(look_.timeLimit);
    IdoScroll->setRange(1, 120);
    IdoScroll->setValue(30);
    IdoScroll->setContextMenuPolicy(Qt::NoContextMenu);
    // Reached by Tab, so the limit can be set from the keyboard; moving it with the mouse leaves
    // the focus where the child is typing.
    IdoScroll->setFocusPolicy(Qt::TabFocus);

    IdoCsik = named(new QProgressBar(window_), "IdoCsik");
    IdoCsik->setGeometry(look_.countdown);
    IdoCsik->setOrientation(Qt::Vertical);
    IdoCsik->setTextVisible(false);
    IdoCsik->setRange(0, 30);
    IdoCsik->setValue(30);
    // A reader would say its value every few seconds while the child types; that the time is
    // up is said once instead.
    keepValueQuiet(IdoCsik);

    ElteltIdo = new QTimer(window_);
    ElteltIdo->setObjectName(QStringLiteral("ElteltIdo"));
    ElteltIdo->setInterval(tickMs);
}

void DrillPanel::addBackButton() {
    sButton1 = named(new PushButton(QStringLiteral("<- Főmenü"), window_), "sButton1");
    sButton1->setGeometry(look_.back);
    sButton1->setFont(arial(16));
    if (look_.maroon)
        sButton1->setProperty("vxRole", QStringLiteral("maroon"));
    sButton1->setCursor(Qt::PointingHandCursor);
    sButton1->setAutoDefault(false);
    QObject::connect(sButton1, &QPushButton::clicked, window_, &QWidget::close);
}

void DrillPanel::nameControls(QTextEdit *log) {
    // The captions without their colons, which a reader would say. The counts keep their number
    // as their name, so a change is heard as the new number; the description says what is
    // counted.
    for (QLabel *caption : {OsszKerdes, JoValasz, RosszValasz, IdonTul})
        speak(caption, captionWords(caption));
    speak(OsszSzam, {}, QStringLiteral("Összes kérdés"));
    speak(JoSzam, {}, QStringLiteral("Jó válaszok száma"));
    speak(RosszSzam, {}, QStringLiteral("Rossz válaszok száma"));
    speak(IdonTulSzam, {}, QStringLiteral("Időn túli válaszok száma"));
    speak(MennyiIdoVanRaSzoveg, {}, QStringLiteral("Válaszidő másodpercben"));
    speak(Csik, QStringLiteral("Jó válaszok aránya"));
    sayValueIn(Csik, QStringLiteral("százalék"));
    describeScore();
    speak(IdoCsik, QStringLiteral("Hátralévő idő"), QStringLiteral("Másodpercben"));
    // A vertical scroll bar grows downwards: the down arrow raises the limit.
    sayValueIn(IdoScroll, QStringLiteral("másodperc"));
    sayValueIn(IdoCsik, QStringLiteral("másodperc"));
    speak(IdoScroll, QStringLiteral("Válaszidő"),
          QStringLiteral("Másodpercben, 1 és 120 között. A le nyíl növeli, a fel nyíl csökkenti."));
    speak(sButton1, look_.backName);
    speak(log, QStringLiteral("Válaszok táblája"),
          QStringLiteral("Soronként olvasható, a legutóbbi válasz az utolsó sor"));
}

void DrillPanel::takeTimeLimit(int seconds) {
    state_.setLimit(quint8(seconds));
    // A smaller maximum would empty the gauge: what it showed stays, held within the new range.
    const int shown = IdoCsik->value();
    IdoCsik->setMaximum(seconds);
    setGauge(IdoCsik, shown);
    MennyiIdoVanRaSzoveg->setText(QStringLiteral("%1 mp").arg(seconds));
    MennyiIdoVanRaSzoveg->setAccessibleName(QStringLiteral("%1 másodperc").arg(seconds));
}

void DrillPanel::tick() {
    if (holding_)
        return;
    const bool wasLate = state_.Keso();
    setGauge(IdoCsik, state_.tick());
    if (state_.Keso() && !wasLate)
        // After the words being said, which may be the question the child is answering.
        sayAloudAfter(speaker_, window_, QStringLiteral("Lejárt az idő."));
}

quint64 DrillPanel::holdForWords() {
    holding_ = true;
    return ++hold_;
}

void DrillPanel::wordsOut(quint64 hold, bool spoken) {
    // Words cut off by the next question belong to a hold that is over.
    if (hold != hold_ || !holding_)
        return;
    holding_ = false;
    if (spoken && ElteltIdo->isActive())
        ElteltIdo->start();
}

void DrillPanel::holdUntilFocusWordsOut(QWidget *control) {
    if (!speaker_)
        return;
    // Where the focus is there already, no arrival will say the words.
    if (control->hasFocus()) {
        holdUntilSaid(control, focusWords(control));
        return;
    }
    const quint64 hold = holdForWords();
    whenFocusWordsOut(control, [this, hold](bool spoken) { wordsOut(hold, spoken); });
}

void DrillPanel::holdUntilSaid(QWidget *control, const QString &text) {
    if (!speaker_) {
        sayAloud(speaker_, control, text);
        return;
    }
    const quint64 hold = holdForWords();
    if (!sayAloud(speaker_, control, text, [this, hold] { wordsOut(hold, true); }))
        wordsOut(hold, false);
}

void DrillPanel::addSayAgainKey(std::function<void()> sayAgain) {
    if (!speaker_)
        return;
    auto *again = new QAction(window_);
    again->setObjectName(QStringLiteral("sayAgain"));
    again->setShortcut(Qt::Key_F2);
    again->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(again, &QAction::triggered, window_, std::move(sayAgain));
    window_->addAction(again);
}

void DrillPanel::showCounts() {
    IdonTulSzam->setNum(state_.KesoDb());
    JoSzam->setNum(state_.JoDb());
    RosszSzam->setNum(state_.RosszDb());
    OsszSzam->setNum(state_.OsszDb());
}

void DrillPanel::showScore() {
    setGauge(Csik, state_.score());
    // The counts are shown just before the score, every time: the gauge tells both.
    describeScore();
}

QString DrillPanel::spokenCounts() const {
    return countsInWords() + QStringLiteral(" Jó válaszok aránya %1 százalék.").arg(state_.score());
}

QString DrillPanel::countsInWords() const {
    // In the captions' own words, so what is heard matches what is seen. The question count
    // shown is the one of the last answer: the question on screen is not in it yet.
    return QStringLiteral("%1 %2. %3 %4. %5 %6. %7 %8.")
        .arg(captionWords(OsszKerdes), QString::number(state_.answered()), captionWords(JoValasz),
             QString::number(state_.JoDb()), captionWords(RosszValasz),
             QString::number(state_.RosszDb()), captionWords(IdonTul),
             QString::number(state_.KesoDb()));
}

QString DrillPanel::spokenTimeLimit() const {
    return QStringLiteral("Válaszidő %1 másodperc.").arg(state_.IdoKorlat());
}

void DrillPanel::describeScore() {
    // Made before the names are given, the gauge has nothing to describe yet. A reader says the
    // gauge's figure itself, so the description leaves it out.
    if (Csik && OsszSzam)
        Csik->setAccessibleDescription(countsInWords());
}

void DrillPanel::restart() {
    takeTimeLimit(IdoScroll->value());
    state_.reset();
    showCounts();
    showScore();
}

QTextEdit *makeAnswerLog(QWidget *window, const QRect &place, int pixelSize) {
    auto *log = named(new AnswerLog(window), "Memo");
    log->setGeometry(place);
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

void appendLogLine(QTextEdit *log, const QStringList &entries, bool right, bool late,
                   const QString &words) {
    // The blanks inside an entry are no-break spaces: a long line wraps only between entries,
    // and only an entry wider than the whole log breaks inside itself. The document's plain
    // text, and so the copied text, has plain blanks again.
    QString line;
    for (QString entry : entries) {
        qsizetype end = entry.size();
        while (end > 0 && entry.at(end - 1) == u' ')
            --end;
        std::replace(entry.begin(), entry.begin() + end, QChar(u' '), QChar(QChar::Nbsp));
        line += entry;
    }
    appendLogLine(log, line, right, late, words);
}

void appendLogLine(QTextEdit *log, const QString &line, bool right, bool late,
                   const QString &words) {
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    // Stated, so laying a line out does not look the block up in the whole log to read its
    // characters' direction; the lines are numbers and Latin units.
    block.setLayoutDirection(Qt::LeftToRight);
    block.setProperty(AnswerLog::kVerdictProperty, (right ? AnswerLog::Right : AnswerLog::Wrong) |
                                                       (late ? AnswerLog::LateFlag : 0));
    if (!words.isEmpty())
        block.setProperty(AnswerLog::kWordsProperty, words);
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

QString spokenVerdict(bool right, bool late) {
    QString verdict = right ? QStringLiteral("Jó válasz.") : QStringLiteral("Rossz válasz.");
    if (late)
        verdict += QStringLiteral(" Időn túl.");
    return verdict;
}

} // namespace vx
