// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the arithmetic drill windows tell a screen reader: the names of their controls and the
// question on screen, spoken in words, with the verdict of the last answer before it. Nothing
// said holds a sign that the reader's speech server would read out by its name.
#include "access/accessible.h"
#include "access/announcer.h"
#include "access/readaloud.h"
#include "core/spoken.h"
#include "drills/drillcore.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vx {

namespace {

QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

const QString kCountsHint =
    QStringLiteral("Az F1 billentyű elmondja, hány jó és hány rossz válaszod van.");
const QString kRepeatHint = QStringLiteral("Az F2 billentyű újra elmondja a kérdést.");

QString signInWords(const QString &sign) {
    if (sign == u"+")
        return QStringLiteral("plusz");
    if (sign == u"-")
        return QStringLiteral("mínusz");
    if (sign == u"*")
        return QStringLiteral("szorozva");
    return QStringLiteral("osztva");
}

} // namespace

QString ArithmeticDrill::spokenQuestion() const {
    return spoken::question(sign_.front(), state_.ElsoSzam(), state_.MasodikSzam());
}

QString ArithmeticDrill::spokenLine(qint64 answer) const {
    return spoken::equation(sign_.front(), state_.ElsoSzam(), state_.MasodikSzam(), answer);
}

QString ArithmeticDrill::spokenChoice(size_t index) const {
    const qint64 n = choiceNumbers_[index];
    return capitalised(n > 0 ? spoken::numbered(n, choiceName_)
                             : QStringLiteral("véletlen ") + choiceName_);
}

void ArithmeticDrill::nameControls() {
    speak(Annyi, QStringLiteral("Válasz"));
    keepDescriptionQuiet(Annyi);
    sayOnFocus(Annyi);
    speak(Hanyszor, {}, QStringLiteral("Első szám"));
    speak(Mennyi, {}, QStringLiteral("Második szám"));
    speak(Szorzasjel, signInWords(sign_));
    speak(Egyenlo, QStringLiteral("egyenlő"));
    speak(RGSzorzo, {}, QStringLiteral("Fel és le nyíllal választható"));
    // The captions' numbers in words, as the news of a choice says them.
    for (size_t i = 0; i < choices_.size(); ++i)
        speak(choices_[i],
              choiceNumbers_[i] > 0
                  ? capitalised(spoken::number(choiceNumbers_[i], spoken::Form::Adjective))
                  : choices_[i]->text());
    panel_.nameControls(Memo);
}

void ArithmeticDrill::speakQuestion() {
    const QString question = spokenQuestion();
    if (news_.isEmpty()) {
        // The window has just opened: the focus arriving in the answer box reads this out.
        QString opening = question + u' ' + kCountsHint;
        if (panel_.speaker())
            opening += u' ' + kRepeatHint;
        Annyi->setAccessibleDescription(opening);
        panel_.holdUntilFocusWordsOut(Annyi);
        return;
    }
    // The answer box keeps the focus from question to question, so nothing else would tell
    // the verdict and the next question.
    const QString said = news_ + u' ' + question;
    Annyi->setAccessibleDescription(said);
    panel_.holdUntilSaid(Annyi, said);
}

void ArithmeticDrill::sayQuestionAgain() {
    sayAloud(panel_.speaker(), Annyi, spokenQuestion());
}

void ArithmeticDrill::tellSetting(const QString &news) {
    news_ = news;
    Annyi->setAccessibleDescription(news_ + u' ' + spokenQuestion());
    // Where the focus comes back to the answer box, it brings the description along; where it
    // is there already (the mouse moved the scroll bar), the status line says the news.
    if (Annyi->hasFocus())
        sayAloud(panel_.speaker(), Annyi, news_);
}

} // namespace vx
