// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/drillstate.h"
#include "core/units.h"
#include "drills/drillpanel.h"
#include "settings/settings.h"
#include "ui/childwindow.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;

namespace vx {

class UnitField;

// What a unit field's look ("plain", "source", "right", "wrong") tells the eye, in words; an
// empty field before a task says how to get one.
QString fieldDescription(const char *look, bool answering);

// The engine of the four conversion windows, run over one quantity's unit table. A task: the
// child picks a source unit, "Következő feladat" draws a whole number for it, the child writes
// the same amount in every other unit that is switched on, and "Ellenőrzés" judges every field
// exactly against its expected value.
class ConversionDrill : public ChildWindow {
    Q_OBJECT
public:
    ConversionDrill(TForm1 *form1, QWidget *opener, const Quantity &quantity);

    const Quantity &quantity() const { return quantity_; }
    // The counts as the window keeps them, for the soak test, which holds them to what the
    // window shows, and for the benchmarks; the other tests read the screen.
    const DrillState &drillState() const { return state_; }
    // The row whose source choice is marked, or -1.
    int sourceRow() const;

public slots:
    void RBNkmClick();
    void CNkmClick();
    void KovetkezoClick();
    void EllenBtnClick();
    void ElteltIdoTimer();
    void IdoScrollChange(int position);

protected:
    void FormCreate();
    void FormActivate() override;
    void FormClose() override;
    // True when the key must not reach the field.
    bool NkmKeyPress(UnitField *field, QKeyEvent *key);
    // An arrow key in the source choices: true when it picked a unit.
    bool pickSourceByKey(QObject *watched, QKeyEvent *key);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row {
        const UnitRow *unit;
        QCheckBox *toggle;
        UnitField *field;
        QLabel *caption;
        QLabel *exponent; // null without one
        QSpinBox *spin;
        QRadioButton *source;
    };

    void buildRow(const UnitRow &unit, int index);
    void syncButtons();
    void appendToLog(const QStringList &line, bool right, bool late, const QString &words);
    // The fields of a checked task in words, for the log's screen-reader text.
    QString spokenLine() const;
    int drawFor(const Row &row);
    void nameControls();
    void speakVerdict(bool right, bool late);
    // "Rossz a méter és a deciméter.": the fields switched on that were wrong, or nothing.
    QString wrongFields() const;
    // F2, read aloud: the task's question of the field the child is in, once more.
    void sayTaskAgain();
    void describeTask(size_t source, int amount);

    const Quantity &quantity_;
    DrillState state_;
    DrillPanel panel_;
    bool answering_ = false; // between next task and check

    // Per row, in row order: the expected value, the value read at the last check, and whether
    // that field was right. Beirt is the drill state's record of what was read: the check
    // compares as it reads, and nothing reads it back.
    std::vector<long double> Elvart, Beirt;
    std::vector<bool> MezoTalalt;

    std::vector<Row> rows_;
    QGroupBox *Trg;
    QPushButton *Kovetkezo, *EllenBtn;
    QTextEdit *Memo;

    SettingsTable settings_;
};

} // namespace vx
