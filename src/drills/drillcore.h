// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drillstate.h"
#include "core/generators.h"
#include "drills/drillpanel.h"
#include "settings/settings.h"
#include "ui/childwindow.h"
#include "ui/numberbox.h"

#include <QRect>
#include <vector>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class QTextEdit;

namespace vx {

// Where and how a window shows the controls every arithmetic drill has. The four windows differ
// only in these numbers and texts.
struct DrillLook {
    struct Text {
        QRect place;
        int pixelSize;
        Qt::Alignment alignment;
        QString text;
    };
    struct Choice {
        const char *name;
        QString caption;
        QRect place;   // in the window's client area
        qint64 number; // the range or table it sets, for screen readers; 0 for a random table
    };

    QString caption;
    QSize clientSize;
    QString sign; // in the sign label and in every log line
    int answerLength = 5;
    Text hanyszor, szorzasjel, mennyi, egyenlo; // the operands' texts come from `shown`
    Question shown; // what the operand labels show before the first question
    QRect annyi;
    int annyiPixelSize = 64;
    int osszSzamTop = 128;
    QRect frame;
    QString frameCaption;
    QString choiceName;          // what the choice sets, said with it: "húszas számkör"
    std::vector<Choice> choices; // the first is the default
    QRect memo;
    int memoPixelSize = 15;
    QByteArray timeSection, choiceSection;
};

// The drill machinery of the four arithmetic windows: the drill state, activation, the
// one-second countdown, the answer box's key filter, the check with its log line and score, the
// settings of the time limit and the choice. A window adds its question generator.
class ArithmeticDrill : public BoardWindow {
    Q_OBJECT
public:
    ArithmeticDrill(TForm1 *form1, QWidget *opener, const DrillLook &look);

    // The drill state as the window keeps it, for the soak test, which holds it to what the
    // window shows (the counts, the question and its result), and for the benchmarks, which
    // answer without reading the screen; the other tests read the screen.
    const ArithmeticState &drillState() const { return state_; }

public slots:
    void ElteltIdoTimer();
    void IdoScrollChange(int position);
    void RB2Click();
    void Ellenorzes();

protected:
    // The next question, by the contract: one more question counted, the operand labels written,
    // Eredmeny set, the answer box emptied and focused.
    virtual void General() = 0;

    void FormCreate();
    // After the settings file was read, which may have marked no choice.
    virtual void settingsLoaded() {}
    void FormActivate() override;
    void FormClose() override;
    void FormClick() override;
    // True when the key must not reach the answer box.
    bool AnnyiKeyPress(QKeyEvent *key);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The next question into the drill state, its operands into their labels as plain decimals.
    void showQuestion(const Question &q);
    void awaitAnswer();
    Random &random() const;
    // The marked choice, or -1 when none is.
    int markedChoice() const;

    ArithmeticState state_;
    DrillPanel panel_;

    QLabel *Hanyszor, *Szorzasjel, *Mennyi, *Egyenlo;
    NumberBox *Annyi;
    QTextEdit *Memo;
    QGroupBox *RGSzorzo;
    std::vector<QRadioButton *> choices_; // RB2 … in their order

    // The question on screen in words, for screen readers: "Mennyi három plusz négy?".
    QString spokenQuestion() const;
    // A choice in words: "Húszas számkör", "Véletlen szorzótábla".
    QString spokenChoice(size_t index) const;
    // The log line of an answer to the question on screen in words: "hatszor nyolc egyenlő egy".
    QString spokenLine(qint64 answer) const;

private:
    void showOperands();
    void nameControls();
    // The question goes to the answer box's description, with the news before it; news of an
    // answer is said aloud at once.
    void speakQuestion();
    // A setting the child changed, confirmed by ear before the question on screen.
    void tellSetting(const QString &news);
    // F2, read aloud: the question on screen once more.
    void sayQuestionAgain();
    // Up and Left mark the choice before, Down and Right the one after, round at the ends, and
    // the focus stays in the group.
    bool chooseByKey(QObject *watched, QKeyEvent *key);

    QString sign_;
    QString choiceName_;
    std::vector<qint64> choiceNumbers_;
    QString news_; // the verdict of the last answer, or the setting just changed
    // A change from the keyboard keeps the focus on the control that made it.
    bool byKey_ = false;
    SettingsTable settings_;
};

} // namespace vx
