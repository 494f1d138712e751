// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drills/drillcore.h"

#include "access/readaloud.h"
#include "ui/mainwindow.h"
#include "ui/numberbox.h"
#include "ui/pushbutton.h"
#include "ui/rounded.h"
#include "ui/widgets.h"

#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace vx {

namespace {

QLabel *bigLabel(QWidget *parent, const char *name, const DrillLook::Text &look) {
    auto *label = named(new QLabel(look.text, parent), name);
    label->setGeometry(look.place);
    label->setFont(arial(look.pixelSize));
    // Top-aligned like the classic labels, so the places keep the digits on one baseline.
    label->setAlignment(look.alignment | Qt::AlignTop);
    label->setProperty("vxRole", QStringLiteral("big"));
    return label;
}

// The answer box keeps its longest answer in view without scrolling: whatever border and padding
// the skin gives it, the text may reach into them by the few pixels it needs.
class AnswerBox : public NumberBox {
public:
    AnswerBox(QWidget *parent, QString widest)
        : NumberBox(Digits, parent), widest_(std::move(widest)) {}

protected:
    void resizeEvent(QResizeEvent *event) override {
        NumberBox::resizeEvent(event);
        fit();
    }
    void changeEvent(QEvent *event) override {
        NumberBox::changeEvent(event);
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
            fit();
    }

private:
    void fit() {
        QStyleOptionFrame option;
        initStyleOption(&option);
        constexpr int kInnerMargin = 2; // the line edit's own, on either side of the text
        const int room =
            style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() -
            2 * kInnerMargin;
        const int needed = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(widest_))) + 1 +
                           style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
        const int reach = std::max(0, (needed - room + 1) / 2);
        if (textMargins().left() != -reach)
            setTextMargins(-reach, 0, -reach, 0);
    }

    QString widest_;
};

// The counts, the score, the time limit and the back button of the four windows.
DrillPanelLook panelLook(int osszSzamTop) {
    DrillPanelLook p;
    p.countPixelSize = 16;
    // Each number's right edge stays where "999" ends when it starts at x 384 (385 for the
    // wrong answers).
    const int end =
        384 + QFontMetrics(arial(p.countPixelSize)).horizontalAdvance(QStringLiteral("999"));
    p.questions = {{252, 128}, {end, osszSzamTop}};
    p.right = {{220, 152}, {end, 152}};
    p.wrong = {{192, 176}, {end + 1, 176}};
    p.late = {{312, 200}, {end, 200}};
    p.score = {192, 224, 249, 25};
    p.timeText = {624, 16, 49, 19};
    p.timeLimit = {628, 48, 17, 233};
    p.countdown = {654, 48, 17, 233};
    p.back = {192, 256, 249, 25};
    p.backName = QStringLiteral("Vissza a főmenübe");
    p.maroon = true;
    return p;
}

} // namespace

ArithmeticDrill::ArithmeticDrill(TForm1 *form1, QWidget *opener, const DrillLook &look)
    : BoardWindow(form1, opener, look.caption, look.clientSize), state_(look.shown),
      panel_(this, state_, panelLook(look.osszSzamTop), form1->services().speaker),
      sign_(look.sign), choiceName_(look.choiceName) {
    Hanyszor = bigLabel(this, "Hanyszor", look.hanyszor);
    Szorzasjel = bigLabel(this, "Szorzasjel", look.szorzasjel);
    Mennyi = bigLabel(this, "Mennyi", look.mennyi);
    Egyenlo = bigLabel(this, "Egyenlo", look.egyenlo);
    showOperands();
    // The sign's box reaches into the operands' boxes in the division window; the digits go on
    // top, whatever ground a skin gives the boxes.
    Szorzasjel->lower();

    // The answer box comes first in the tab order.
    Annyi = named(new AnswerBox(this, QString(look.answerLength, u'0')), "Annyi");
    Annyi->setGeometry(look.annyi);
    Annyi->setFont(arial(look.annyiPixelSize));
    Annyi->setMaxLength(look.answerLength);
    Annyi->setProperty("vxRole", QStringLiteral("answer"));
    Annyi->installEventFilter(this);

    panel_.addCounts();

    RGSzorzo = named(new QGroupBox(look.frameCaption, this), "RGSzorzo");
    RGSzorzo->setGeometry(look.frame);
    RGSzorzo->setFont(arial(13));
    RGSzorzo->setProperty("vxRole", QStringLiteral("frame"));
    for (const DrillLook::Choice &c : look.choices) {
        auto *rb = named(new QRadioButton(c.caption, RGSzorzo), c.name);
        rb->setGeometry(c.place.translated(-look.frame.topLeft()));
        rb->setFont(arial(13));
        rb->setProperty("vxRole", QStringLiteral("choice"));
        // Marking by a click or by the settings, and a click on the marked one: focus back.
        const size_t index = choices_.size();
        choiceNumbers_.push_back(c.number);
        connect(rb, &QRadioButton::toggled, this, [this, index](bool on) {
            if (!on)
                return;
            tellSetting(spokenChoice(index) + u'.');
            if (byKey_)
                return;
            RB2Click();
            // An arrow key marks the option first and moves the focus onto it after: the answer
            // box takes it back once that is done.
            QMetaObject::invokeMethod(this, &ArithmeticDrill::RB2Click, Qt::QueuedConnection);
        });
        connect(rb, &QRadioButton::clicked, this, &ArithmeticDrill::RB2Click);
        rb->installEventFilter(this);
        choices_.push_back(rb);
    }
    if (!choices_.empty())
        choices_.front()->setChecked(true);

    panel_.addTimeLimit(form1->services().tickMs);
    connect(panel_.IdoScroll, &QScrollBar::valueChanged, this, &ArithmeticDrill::IdoScrollChange);
    panel_.IdoScroll->installEventFilter(this);

    Memo = makeAnswerLog(this, look.memo, look.memoPixelSize);

    panel_.addBackButton();

    // The tick runs from creation to the end of the program, shown or hidden.
    connect(panel_.ElteltIdo, &QTimer::timeout, this, &ArithmeticDrill::ElteltIdoTimer);
    panel_.ElteltIdo->start();

    settings_.addScrollBar(look.timeSection, panel_.IdoScroll, 30);
    for (size_t i = 0; i < choices_.size(); ++i)
        settings_.addFlag(look.choiceSection, choices_[i], i == 0);

    nameControls();

    panel_.addSayAgainKey([this] { sayQuestionAgain(); });
}

Random &ArithmeticDrill::random() const {
    return *form1()->services().random;
}

int ArithmeticDrill::markedChoice() const {
    for (size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i]->isChecked())
            return int(i);
    return -1;
}

void ArithmeticDrill::showEvent(QShowEvent *event) {
    if (!event->spontaneous())
        FormCreate();
    BoardWindow::showEvent(event);
}

void ArithmeticDrill::FormCreate() {
    if (SettingsFile *file = form1()->services().settings)
        settings_.load(*file);
    settingsLoaded();
}

void ArithmeticDrill::FormClose() {
    if (SettingsFile *file = form1()->services().settings)
        settings_.save(*file);
}

void ArithmeticDrill::FormActivate() {
    panel_.restart();
    form1()->Szoveg(QStringLiteral("DragonBall"));
    news_.clear();
    General();
    SarokKerekites(Memo);
    SarokKerekites(RGSzorzo);
    Memo->clear();
}

void ArithmeticDrill::FormClick() {
    BoardWindow::FormClick();
    Annyi->setFocus();
}

void ArithmeticDrill::RB2Click() {
    Annyi->setFocus();
}

void ArithmeticDrill::IdoScrollChange(int position) {
    panel_.takeTimeLimit(position);
    tellSetting(panel_.spokenTimeLimit());
    if (!byKey_) {
        Annyi->setFocus();
        return;
    }
    // Readers hear the bar's new value; read aloud, the limit is said in words.
    if (Speaker *speaker = panel_.speaker())
        speaker->say(panel_.spokenTimeLimit());
}

void ArithmeticDrill::ElteltIdoTimer() {
    panel_.tick();
}

void ArithmeticDrill::showQuestion(const Question &q) {
    state_.ask(q);
    showOperands();
}

void ArithmeticDrill::showOperands() {
    Hanyszor->setText(QString::number(state_.ElsoSzam()));
    Mennyi->setText(QString::number(state_.MasodikSzam()));
}

void ArithmeticDrill::awaitAnswer() {
    Annyi->clear();
    Annyi->setFocus();
    speakQuestion();
}

bool ArithmeticDrill::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Annyi)
            return AnnyiKeyPress(key);
        if (chooseByKey(watched, key))
            return true;
        if (watched == panel_.IdoScroll) {
            // The bar handles the key right after this; the change it makes is the key's.
            byKey_ = true;
            QTimer::singleShot(0, this, [this] { byKey_ = false; });
        }
    }
    return BoardWindow::eventFilter(watched, event);
}

bool ArithmeticDrill::chooseByKey(QObject *watched, QKeyEvent *key) {
    const int step = arrowStep(key);
    if (step == 0)
        return false;
    const auto at = std::find(choices_.begin(), choices_.end(), watched);
    if (at == choices_.end())
        return false;
    // Qt's own arrows go by the places on screen, which in a table's two columns skip half of
    // the choices; the hint promises every one in order.
    const int n = int(choices_.size());
    QRadioButton *next = choices_[size_t((int(at - choices_.begin()) + step + n) % n)];
    byKey_ = true;
    next->setChecked(true);
    next->setFocus(Qt::OtherFocusReason);
    byKey_ = false;
    return true;
}

bool ArithmeticDrill::AnnyiKeyPress(QKeyEvent *key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!Annyi->text().isEmpty())
            Ellenorzes();
        return true;
    }
    // Of typed characters only digits pass, by the box's own rule, which also keeps out what
    // arrives without a key (composed, pasted, dropped).
    return Annyi->typeKey(key);
}

void ArithmeticDrill::Ellenorzes() {
    const QString typed = Annyi->text();
    bool isNumber = false;
    const qint32 answer = typed.toInt(&isNumber, 10);
    if (!isNumber) {
        if (ErrorReporter *errors = form1()->services().errors)
            errors->report(QStringLiteral("'%1' nem érvényes egész szám").arg(typed));
        return;
    }
    const bool late = state_.Keso();
    const QString line = QString::number(state_.ElsoSzam()) + sign_ +
                         QString::number(state_.MasodikSzam()) + u'=' + typed +
                         (late ? QStringLiteral("^") : QString());
    state_.judge(answer);
    const bool right = state_.Talalt();
    news_ = spokenVerdict(right, late);
    form1()->Szoveg(right ? QStringLiteral("Perfect") : QStringLiteral("Missed"));
    appendLogLine(Memo, line, right, late, spokenLine(answer));
    panel_.showCounts();
    panel_.showScore();
    General();
}

} // namespace vx
