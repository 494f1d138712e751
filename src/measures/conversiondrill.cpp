// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measures/conversiondrill.h"

#include "core/decimal.h"
#include "measures/unitfield.h"
#include "ui/mainwindow.h"
#include "ui/numberbox.h"
#include "ui/pushbutton.h"
#include "ui/rounded.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace vx {

namespace {

// The point is the only separator, whatever the locale; a comma types one too.
bool isPoint(QChar c) {
    return c == u'.' || c == u',';
}

void setFieldLook(UnitField *field, const char *look, bool answering) {
    if (field->setLook(look) || qstrcmp(look, "plain") == 0)
        field->setAccessibleDescription(fieldDescription(look, answering));
}

// Places of the unit rows' controls, left to right.
constexpr int kToggleX = 0, kFieldX = 24, kFieldW = 201, kFieldH = 32;
constexpr int kCaptionX = 232, kSpinX = 288, kSpinW = 89, kSpinH = 24;
constexpr int kFirstRowY = 16;
constexpr int kExponentRaise = 8;
// The column of counts, gauge, buttons and source frame.
constexpr int kColumnX = 384, kColumnW = 217;

DrillPanelLook panelLook() {
    DrillPanelLook p;
    p.countPixelSize = 14;
    p.captionsReachNumbers = true;
    p.numberAlignment = Qt::AlignRight | Qt::AlignVCenter;
    const int end = kColumnX + kColumnW;
    p.questions = {{kColumnX, 8}, {end, 8}};
    p.right = {{kColumnX, 30}, {end, 30}};
    p.wrong = {{kColumnX, 52}, {end, 52}};
    p.late = {{kColumnX, 74}, {end, 74}};
    p.score = {kColumnX, 100, kColumnW, 25};
    p.timeText = {604, 8, 61, 19};
    p.timeLimit = {614, 32, 17, 233};
    p.countdown = {640, 32, 17, 233};
    p.back = {kFieldX, 256, kFieldW, 25};
    p.backName = QStringLiteral("Vissza a mértékegységekhez");
    return p;
}

} // namespace

ConversionDrill::ConversionDrill(TForm1 *form1, QWidget *opener, const Quantity &quantity)
    : ChildWindow(form1, opener,
                  QStringLiteral("Vendrix") + QString::fromUtf8(quantity.captionSuffix),
                  QSize(665, 426)),
      quantity_(quantity), panel_(this, state_, panelLook(), form1->services().speaker) {
    setObjectName(QString::fromLatin1(quantity.formName));
    const size_t n = quantity.rows.size();
    Elvart.assign(n, 0.0L);
    Beirt.assign(n, 0.0L);
    MezoTalalt.assign(n, false);

    // An empty frame around the source choices, which share it as their parent.
    Trg = named(new QGroupBox(QStringLiteral("Melyiket váltsuk át ?"), this), "Trg");
    Trg->setGeometry(kColumnX, 164, kColumnW, 84);
    Trg->setFont(arial(13));
    Trg->setProperty("vxRole", QStringLiteral("frame"));

    for (size_t i = 0; i < n; ++i)
        buildRow(quantity.rows[i], int(i));

    panel_.addBackButton();
    panel_.addCounts();

    EllenBtn = named(new PushButton(QStringLiteral("Ellenőrzés"), this), "EllenBtn");
    EllenBtn->setGeometry(kColumnX, 132, kColumnW, 25);
    EllenBtn->setFont(arial(16));
    EllenBtn->setCursor(Qt::PointingHandCursor);
    EllenBtn->setAutoDefault(false);
    EllenBtn->setEnabled(false);
    connect(EllenBtn, &QPushButton::clicked, this, &ConversionDrill::EllenBtnClick);

    Kovetkezo = named(new PushButton(QStringLiteral("Következő feladat"), this), "Kovetkezo");
    Kovetkezo->setGeometry(kColumnX, 256, kColumnW, 25);
    Kovetkezo->setFont(arial(16));
    Kovetkezo->setCursor(Qt::PointingHandCursor);
    Kovetkezo->setAutoDefault(false);
    connect(Kovetkezo, &QPushButton::clicked, this, &ConversionDrill::KovetkezoClick);

    panel_.addTimeLimit(form1->services().tickMs);
    connect(panel_.IdoScroll, &QScrollBar::valueChanged, this, &ConversionDrill::IdoScrollChange);
    // Runs only from a next task to its check.
    connect(panel_.ElteltIdo, &QTimer::timeout, this, &ConversionDrill::ElteltIdoTimer);

    Memo = makeAnswerLog(this, QRect(8, 296, 649, 121), 19);

    // A task in the order it is done: the source unit, "Következő feladat", the fields,
    // "Ellenőrzés"; the score, the time limit and the log after it; the switches and maxima,
    // which a task seldom needs, last, with the back button one step back from the start.
    QList<QWidget *> tabs;
    for (const Row &r : rows_)
        tabs << r.source;
    tabs << Kovetkezo;
    for (const Row &r : rows_)
        tabs << r.field;
    tabs << EllenBtn << panel_.Csik << panel_.IdoScroll << Memo;
    for (const Row &r : rows_)
        tabs << r.toggle << r.spin;
    tabs << panel_.sButton1;
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    panel_.takeTimeLimit(panel_.IdoScroll->value());
    syncButtons();

    settings_.addScrollBar(quantity.timeSection, panel_.IdoScroll, 30);
    for (const Row &r : rows_)
        settings_.addSpin(quantity.spinSection, r.spin, r.unit->spinStart);
    for (const Row &r : rows_)
        settings_.addFlag(quantity.toggleSection, r.toggle, true);
    for (const Row &r : rows_)
        settings_.addFlag(quantity.sourceSection, r.source, false);
    // Saved in an order of their own: row 5 before row 4.
    settings_.saveBefore(QStringLiteral("SpinNcm"), QStringLiteral("SpinNdm"));

    nameControls();
    FormCreate();

    panel_.addSayAgainKey([this] { sayTaskAgain(); });
}

void ConversionDrill::buildRow(const UnitRow &unit, int index) {
    Row r{&unit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    const int top = kFirstRowY + index * quantity_.rowSpacing;

    r.toggle = named(new QCheckBox(this), unit.toggle);
    r.toggle->setGeometry(kToggleX, top + 6, 20, 20);
    r.toggle->setChecked(true);
    r.toggle->setCursor(Qt::PointingHandCursor);
    connect(r.toggle, &QCheckBox::toggled, this, &ConversionDrill::CNkmClick);

    r.field = named(new UnitField(this), unit.field);
    r.field->setGeometry(kFieldX, top, kFieldW, kFieldH);
    r.field->setFont(arial(21));
    // Room for the longest exact answer and no more: a pasted screenful stays out of the log.
    r.field->setMaxLength(fieldLength(quantity_, size_t(index)));
    r.field->installEventFilter(this);
    setFieldLook(r.field, "plain", answering_);

    const QFont captionFont = arial(19);
    const QString caption = QString::fromUtf8(unit.caption);
    const int captionW = QFontMetrics(captionFont).horizontalAdvance(caption);
    r.caption = new QLabel(caption, this);
    r.caption->setFont(captionFont);
    r.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    r.caption->setGeometry(kCaptionX, top, captionW + 2, kFieldH);
    if (*unit.exponent) {
        const QFont exponentFont = arial(16);
        const QString exponent = QString::fromUtf8(unit.exponent);
        r.exponent = new QLabel(exponent, this);
        r.exponent->setFont(exponentFont);
        r.exponent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        r.exponent->setGeometry(kCaptionX + captionW + 1, top - kExponentRaise,
                                QFontMetrics(exponentFont).horizontalAdvance(exponent) + 2,
                                kFieldH);
    }

    r.spin = named(new NumberSpin(this), unit.spin);
    r.spin->setGeometry(kSpinX, top + (kFieldH - kSpinH) / 2, kSpinW, kSpinH);
    r.spin->setFont(arial(13, false));
    r.spin->setRange(unit.spinMin, unit.spinMax);
    r.spin->setSingleStep(unit.spinStep);
    r.spin->setValue(unit.spinStart);
    r.spin->setContextMenuPolicy(Qt::NoContextMenu);
    if (auto *edit = r.spin->findChild<QLineEdit *>())
        edit->setMaxLength(10);

    // Three in the frame's upper row, the rest below.
    r.source = named(new QRadioButton(QString::fromUtf8(unit.sourceCaption), Trg), unit.source);
    r.source->setGeometry(10 + 68 * (index % 3), 24 + 28 * (index / 3), 66, 22);
    r.source->setFont(arial(14));
    r.source->setCursor(Qt::PointingHandCursor);
    connect(r.source, &QRadioButton::toggled, this, &ConversionDrill::RBNkmClick);
    r.source->installEventFilter(this);

    rows_.push_back(r);
}

int ConversionDrill::sourceRow() const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].source->isChecked())
            return int(i);
    return -1;
}

void ConversionDrill::FormCreate() {
    if (SettingsFile *file = form1()->services().settings)
        settings_.load(*file);
}

void ConversionDrill::FormClose() {
    if (SettingsFile *file = form1()->services().settings)
        settings_.save(*file);
}

void ConversionDrill::FormActivate() {
    // An opening ends a task left open at the last close: its expected values are gone below,
    // so it could only be checked against zeros. Nothing of it stays to be answered: the fields
    // are emptied and closed to typing as after a check, and no longer ask its questions.
    if (answering_) {
        panel_.ElteltIdo->stop();
        answering_ = false;
        syncButtons();
        for (const Row &r : rows_) {
            r.field->clear();
            r.field->setReadOnly(true);
            r.field->setAccessibleDescription(
                fieldDescription(qPrintable(r.field->look()), answering_));
        }
    }
    panel_.restart();
    form1()->Szoveg(QStringLiteral("DragonBall"));
    Kovetkezo->setAccessibleDescription(QString());
    for (const Row &r : rows_)
        SarokKerekites(r.field);
    SarokKerekites(Trg);
    SarokKerekites(Memo);
    std::fill(MezoTalalt.begin(), MezoTalalt.end(), false);
    std::fill(Elvart.begin(), Elvart.end(), 0.0L);
}

void ConversionDrill::RBNkmClick() {
    for (const Row &r : rows_) {
        if (r.source->isChecked()) {
            setFieldLook(r.field, "source", answering_);
            r.toggle->setChecked(true);
        } else {
            setFieldLook(r.field, "plain", answering_);
        }
    }
    CNkmClick();
    syncButtons();
}

void ConversionDrill::CNkmClick() {
    for (const Row &r : rows_)
        r.field->setVisible(r.toggle->isChecked());
}

bool ConversionDrill::NkmKeyPress(UnitField *field, QKeyEvent *key) {
    // Enter is taken and does nothing: only the button checks.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    // Typed here rather than by the box, which first tries the key against every standard
    // shortcut: that costs more than the rest of a key's handling and painting together. The
    // field's rule takes digits and one point, a comma as a point.
    return field->typeKey(key);
}

bool ConversionDrill::pickSourceByKey(QObject *watched, QKeyEvent *key) {
    const int step = arrowStep(key);
    if (step == 0)
        return false;
    const int n = int(rows_.size());
    for (int i = 0; i < n; ++i) {
        if (watched != rows_[size_t(i)].source)
            continue;
        // The next unit in the rows' order, round at the ends, marked as the focus arrives, as
        // radio groups do on every desktop; Qt's own arrows go by the places on screen and mark
        // nothing while no unit is marked yet.
        QRadioButton *next = rows_[size_t((i + step + n) % n)].source;
        next->setChecked(true);
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool ConversionDrill::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress &&
        pickSourceByKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    const bool keyPress = event->type() == QEvent::KeyPress;
    if (keyPress || event->type() == QEvent::ShortcutOverride)
        for (const Row &r : rows_) {
            if (watched != r.field)
                continue;
            auto *key = static_cast<QKeyEvent *>(event);
            if (keyPress)
                return NkmKeyPress(r.field, key);
            // A plain digit or point is never a shortcut: the field takes it, as the box itself
            // would decide after trying it against every standard shortcut.
            const QString typed = key->text();
            const bool plain = !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
            if (plain && typed.size() == 1 &&
                (isAsciiDigit(typed.front()) || isPoint(typed.front()))) {
                key->accept();
                return true;
            }
            break;
        }
    return ChildWindow::eventFilter(watched, event);
}

int ConversionDrill::drawFor(const Row &row) {
    // The box's value follows its text as it is typed, so a box still focused is read as it
    // will stand once left.
    const int n = row.spin->value();
    return 1 + (n > 0 ? form1()->services().random->below(n) : 0);
}

void ConversionDrill::KovetkezoClick() {
    const int source = sourceRow();
    if (answering_ || source < 0)
        return;
    panel_.ElteltIdo->start();
    answering_ = true;
    state_.countQuestion();
    for (const Row &r : rows_)
        r.field->setText(QString());
    form1()->services().random->reseed();
    for (const Row &r : rows_)
        r.field->setReadOnly(false);
    RBNkmClick();
    const int a = drawFor(rows_[size_t(source)]);
    Elvart = expectedValues(quantity_, size_t(source), a);
    rows_[size_t(source)].field->setText(QString::number(a));
    describeTask(size_t(source), a);
    syncButtons();
    // Into the first field to fill in: typing into the given number would spoil the task.
    QWidget *first = EllenBtn;
    for (size_t i = 0; i < rows_.size() && first == EllenBtn; ++i)
        if (int(i) != source && !rows_[i].field->isHidden())
            first = rows_[i].field;
    // Read aloud, the time counts from the end of the task's words.
    panel_.holdUntilFocusWordsOut(first);
    first->setFocus(Qt::OtherFocusReason);
}

void ConversionDrill::EllenBtnClick() {
    if (!answering_)
        return;
    panel_.ElteltIdo->stop();
    answering_ = false;
    // From the pressed button the keys go on to the next task, where the verdict is told;
    // disabled with the focus, the button would hand it along the tab chain instead.
    if (EllenBtn->hasFocus()) {
        Kovetkezo->setEnabled(true);
        Kovetkezo->setFocus(Qt::OtherFocusReason);
    }
    syncButtons();
    for (const Row &r : rows_)
        r.field->setReadOnly(true);

    bool all = true;
    const int source = sourceRow();
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Row &r = rows_[i];
        // Text that is not a well-formed decimal matches nothing.
        const auto typed = fieldNumber(r.field->text());
        Beirt[i] = typed ? *typed : std::numeric_limits<long double>::quiet_NaN();
        MezoTalalt[i] = typed && *typed == Elvart[i];
        // The source keeps its own look (each change of look re-styles the field, which costs).
        setFieldLook(r.field,
                     int(i) == source ? "source"
                     : MezoTalalt[i]  ? "right"
                                      : "wrong",
                     answering_);
        if (!r.toggle->isChecked())
            MezoTalalt[i] = true;
        all = all && MezoTalalt[i];
    }

    form1()->Szoveg(all ? QStringLiteral("Perfect") : QStringLiteral("Missed"));
    const bool late = state_.Keso();
    state_.judge(all);

    // One entry per row, so a long line wraps between a unit and the next number only.
    QStringList line;
    for (const Row &r : rows_)
        line << r.field->text() + (r.toggle->isChecked() ? QString::fromUtf8(r.unit->logSuffix)
                                                         : QStringLiteral(" "));
    if (late)
        line.back() += QStringLiteral(" ^");
    appendToLog(line, all, late, spokenLine());
    speakVerdict(all, late);

    panel_.showCounts();
    panel_.showScore();
}

void ConversionDrill::appendToLog(const QStringList &line, bool right, bool late,
                                  const QString &words) {
    // The log starts with one empty line, and every task's line goes below it.
    const bool first = Memo->document()->isEmpty();
    appendLogLine(Memo, line, right, late, words);
    if (first) {
        QTextCursor top(Memo->document());
        top.insertBlock();
    }
}

void ConversionDrill::ElteltIdoTimer() {
    panel_.tick();
}

void ConversionDrill::IdoScrollChange(int position) {
    panel_.takeTimeLimit(position);
}

void ConversionDrill::syncButtons() {
    // No task without a source unit to give it in.
    Kovetkezo->setEnabled(!answering_ && sourceRow() >= 0);
    EllenBtn->setEnabled(answering_);
}

} // namespace vx
