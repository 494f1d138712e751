#include "drills/drillcore.h"

#include "shell/mainwindow.h"
#include "shell/numberbox.h"
#include "shell/pushbutton.h"
#include "shell/rounded.h"
#include "shell/widgets.h"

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
    AnswerBox(QWidget *parent, QString widest) : NumberBox(parent), widest_(std::move(widest)) {}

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

bool asciiDigits(const QString &text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

} // namespace

ArithmeticDrill::ArithmeticDrill(TForm1 *form1, QWidget *opener, const DrillLook &look)
    : BoardWindow(form1, opener, look.caption, look.clientSize), sign_(look.sign) {
    Hanyszor = bigLabel(this, "Hanyszor", look.hanyszor);
    Szorzasjel = bigLabel(this, "Szorzasjel", look.szorzasjel);
    Mennyi = bigLabel(this, "Mennyi", look.mennyi);
    Egyenlo = bigLabel(this, "Egyenlo", look.egyenlo);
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

    // The counts: a caption and a right-aligned number whose right edge stays where "999" ends.
    const QFont countFont = arial(16);
    const QFontMetrics fm(countFont);
    auto caption = [&](const char *name, const char *text, QPoint at) {
        auto *label = named(new QLabel(QString::fromUtf8(text), this), name);
        label->setFont(countFont);
        label->move(at);
        label->adjustSize();
        return label;
    };
    auto count = [&](const char *name, QPoint at) {
        auto *label = named(new QLabel(QStringLiteral("999"), this), name);
        label->setFont(countFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        const int width = fm.horizontalAdvance(QStringLiteral("99999"));
        const int right = at.x() + fm.horizontalAdvance(QStringLiteral("999"));
        label->setGeometry(right - width, at.y(), width, fm.height());
        return label;
    };
    OsszKerdes = caption("OsszKerdes", "Összes kérdés:", {252, 128});
    OsszSzam = count("OsszSzam", {384, look.osszSzamTop});
    JoValasz = caption("JoValasz", "Jó válaszok száma:", {220, 152});
    JoSzam = count("JoSzam", {384, 152});
    RosszValasz = caption("RosszValasz", "Rossz válaszok száma:", {192, 176});
    RosszSzam = count("RosszSzam", {385, 176});
    IdonTul = caption("IdonTul", "Időn túl:", {312, 200});
    IdonTulSzam = count("IdonTulSzam", {384, 200});

    Csik = named(new QProgressBar(this), "Csik");
    Csik->setGeometry(192, 224, 249, 25);
    Csik->setRange(0, 100);
    Csik->setValue(0);
    Csik->setFormat(QStringLiteral("%v%"));
    Csik->setAlignment(Qt::AlignCenter);
    Csik->setFont(arial(16));
    Csik->setProperty("vxRole", QStringLiteral("maroon"));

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
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            RB2Click();
            // An arrow key marks the option first and moves the focus onto it after: the answer
            // box takes it back once that is done.
            QMetaObject::invokeMethod(this, &ArithmeticDrill::RB2Click, Qt::QueuedConnection);
        });
        connect(rb, &QRadioButton::clicked, this, &ArithmeticDrill::RB2Click);
        choices_.push_back(rb);
    }
    if (!choices_.empty())
        choices_.front()->setChecked(true);

    MennyiIdoVanRaSzoveg = named(new QLabel(this), "MennyiIdoVanRaSzoveg");
    MennyiIdoVanRaSzoveg->setGeometry(624, 16, 49, 19);
    MennyiIdoVanRaSzoveg->setFont(arial(13));
    MennyiIdoVanRaSzoveg->setAlignment(Qt::AlignCenter);

    IdoScroll = named(new QScrollBar(Qt::Vertical, this), "IdoScroll");
    IdoScroll->setGeometry(628, 48, 17, 233);
    IdoScroll->setRange(1, 120);
    IdoScroll->setValue(30);
    IdoScroll->setContextMenuPolicy(Qt::NoContextMenu);
    // Reached by Tab, so the limit can be set from the keyboard; a click leaves the focus be.
    IdoScroll->setFocusPolicy(Qt::TabFocus);
    connect(IdoScroll, &QScrollBar::valueChanged, this, &ArithmeticDrill::IdoScrollChange);

    IdoCsik = named(new QProgressBar(this), "IdoCsik");
    IdoCsik->setGeometry(654, 48, 17, 233);
    IdoCsik->setOrientation(Qt::Vertical);
    IdoCsik->setTextVisible(false);
    IdoCsik->setRange(0, 30);
    IdoCsik->setValue(30);

    Memo = makeAnswerLog(this, look.memo, look.memoPixelSize);

    sButton1 = named(new PushButton(QStringLiteral("<- Főmenü"), this), "sButton1");
    sButton1->setGeometry(192, 256, 249, 25);
    sButton1->setFont(arial(16));
    sButton1->setProperty("vxRole", QStringLiteral("maroon"));
    sButton1->setCursor(Qt::PointingHandCursor);
    sButton1->setAutoDefault(false);
    connect(sButton1, &QPushButton::clicked, this, &QWidget::close);

    // The tick runs from creation to the end of the program, shown or hidden.
    ElteltIdo = new QTimer(this);
    ElteltIdo->setObjectName(QStringLiteral("ElteltIdo"));
    ElteltIdo->setInterval(form1->services().tickMs);
    connect(ElteltIdo, &QTimer::timeout, this, &ArithmeticDrill::ElteltIdoTimer);
    ElteltIdo->start();

    settings_.addScrollBar(look.timeSection, IdoScroll, 30);
    for (size_t i = 0; i < choices_.size(); ++i)
        settings_.addFlag(look.choiceSection, choices_[i], i == 0);

    nameControls();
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
    // A file that marks no choice would leave the questions without a range or table.
    if (markedChoice() < 0 && !choices_.empty())
        choices_.front()->setChecked(true);
}

void ArithmeticDrill::FormClose() {
    if (SettingsFile *file = form1()->services().settings)
        settings_.save(*file);
}

void ArithmeticDrill::FormActivate() {
    takeTimeLimit(IdoScroll->value());
    state_.resetCounts();
    showCounts();
    state_.Keso = false;
    form1()->Szoveg(QStringLiteral("DragonBall"));
    verdict_.clear();
    General();
    SarokKerekites(Memo);
    SarokKerekites(RGSzorzo);
    Memo->clear();
    setGauge(Csik, 0);
}

void ArithmeticDrill::FormClick() {
    BoardWindow::FormClick();
    Annyi->setFocus();
}

void ArithmeticDrill::RB2Click() {
    Annyi->setFocus();
}

void ArithmeticDrill::takeTimeLimit(int seconds) {
    state_.IdoKorlat = quint8(seconds);
    // A narrower scale keeps the countdown where it was, within the new range.
    const int shown = IdoCsik->value();
    IdoCsik->setMaximum(seconds);
    setGauge(IdoCsik, shown);
    MennyiIdoVanRaSzoveg->setText(QStringLiteral("%1 mp").arg(seconds));
}

void ArithmeticDrill::IdoScrollChange(int position) {
    takeTimeLimit(position);
    Annyi->setFocus();
}

void ArithmeticDrill::ElteltIdoTimer() {
    setGauge(IdoCsik, state_.tick());
}

void ArithmeticDrill::showCounts() {
    IdonTulSzam->setNum(state_.KesoDb);
    JoSzam->setNum(state_.JoDb);
    RosszSzam->setNum(state_.RosszDb);
    OsszSzam->setNum(state_.OsszDb);
}

void ArithmeticDrill::showQuestion(const Question &q) {
    ElsoSzam = q.ElsoSzam;
    MasodikSzam = q.MasodikSzam;
    Eredmeny = q.Eredmeny;
    Hanyszor->setText(QString::number(q.ElsoSzam));
    Mennyi->setText(QString::number(q.MasodikSzam));
}

void ArithmeticDrill::awaitAnswer() {
    Annyi->clear();
    Annyi->setFocus();
    speakQuestion();
}

bool ArithmeticDrill::eventFilter(QObject *watched, QEvent *event) {
    if (watched == Annyi && event->type() == QEvent::KeyPress)
        return AnnyiKeyPress(static_cast<QKeyEvent *>(event));
    return BoardWindow::eventFilter(watched, event);
}

bool ArithmeticDrill::AnnyiKeyPress(QKeyEvent *key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (!Annyi->text().isEmpty())
            Ellenorzes();
        return true;
    }
    // Of typed characters only digits pass.
    return !typesNothing(key) && !asciiDigits(key->text());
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
    const QString line = Hanyszor->text() + sign_ + Mennyi->text() + u'=' + typed +
                         (state_.Keso ? QStringLiteral("^") : QString());
    const bool right = answer == Eredmeny;
    verdict_ = spokenVerdict(right, state_.Keso);
    form1()->Szoveg(right ? QStringLiteral("Perfect") : QStringLiteral("Missed"));
    state_.judge(right);
    appendLogLine(Memo, line, right, state_.Keso);
    showCounts();
    setGauge(Csik, state_.score());
    state_.restartClock();
    General();
}

} // namespace vx
