// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the conversion windows tell a screen reader: every unit row's controls named after its
// unit in words, and the verdict of a check.
#include "access/accessible.h"
#include "access/announcer.h"
#include "access/readaloud.h"
#include "measures/conversiondrill.h"
#include "measures/unitfield.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace vx {

QString fieldDescription(const char *look, bool answering) {
    // The fields' colours say this to the eye.
    if (qstrcmp(look, "source") == 0)
        return QStringLiteral("Ezt váltjuk át");
    if (qstrcmp(look, "right") == 0)
        return QStringLiteral("Jó");
    if (qstrcmp(look, "wrong") == 0)
        return QStringLiteral("Rossz");
    if (!answering)
        return QStringLiteral("Előbb kérj feladatot a Következő feladat gombbal");
    return QStringLiteral("Írd be az átváltott mennyiséget");
}

void ConversionDrill::nameControls() {
    for (const Row &r : rows_) {
        const QString unit = QString::fromUtf8(r.unit->spoken);
        QString capital = unit;
        capital[0] = capital[0].toUpper();
        speak(r.field, capital);
        sayOnFocus(r.field);
        readDecimalsWithComma(r.field);
        speak(r.toggle, capital + QStringLiteral(" mező"),
              QStringLiteral("Kikapcsolva a %1 mezőt nem kell kitölteni").arg(unit));
        speak(r.spin, QStringLiteral("Legnagyobb szám, %1").arg(unit),
              QStringLiteral("A feladat legfeljebb ekkora, ha a %1 a kiinduló egység").arg(unit));
        speak(r.source, capital, QStringLiteral("Kiinduló mértékegység"));
        speak(r.caption, unit);
        if (r.exponent)
            speak(r.exponent,
                  r.exponent->text() == u"3" ? QStringLiteral("köb") : QStringLiteral("négyzet"));
    }
    speak(Trg, {}, QStringLiteral("Fel és le nyíllal választható"));
    sayOnFocus(Kovetkezo);
    panel_.nameControls(Memo);
}

void ConversionDrill::describeTask(size_t source, int amount) {
    // Every field Tab reaches during the task asks its question: "5 kilométer hány méter?".
    const QString given =
        QString::number(amount) + u' ' + QString::fromUtf8(rows_[source].unit->spoken);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (i != source)
            rows_[i].field->setAccessibleDescription(
                QStringLiteral("%1 hány %2?").arg(given, QString::fromUtf8(rows_[i].unit->spoken)));
}

QString ConversionDrill::spokenLine() const {
    // "148,193 kilométer, 148193 méter, deciméter üres": the units in words, and the decimal
    // comma, which readers say as a number's part, where the field shows a point, which the
    // speech server would part from the number.
    QStringList said;
    for (const Row &r : rows_) {
        if (!r.toggle->isChecked())
            continue;
        const QString unit = QString::fromUtf8(r.unit->spoken);
        const QString text = r.field->text();
        said << (text.isEmpty() ? unit + QStringLiteral(" üres")
                                : QString(text).replace(u'.', u',') + u' ' + unit);
    }
    return said.join(QStringLiteral(", "));
}

QString ConversionDrill::wrongFields() const {
    QStringList wrong;
    const int source = sourceRow();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (int(i) == source || !rows_[i].toggle->isChecked() || MezoTalalt[i])
            continue;
        const QString unit = QString::fromUtf8(rows_[i].unit->spoken);
        const bool vowel = QStringLiteral("aáeéiíoóöőuúüű").contains(unit.front().toLower());
        wrong << (vowel ? QStringLiteral("az ") : QStringLiteral("a ")) + unit;
    }
    if (wrong.isEmpty())
        return {};
    const QString last = wrong.takeLast();
    return QStringLiteral("Rossz ") +
           (wrong.isEmpty() ? last
                            : wrong.join(QStringLiteral(", ")) + QStringLiteral(" és ") + last) +
           u'.';
}

void ConversionDrill::sayTaskAgain() {
    QWidget *focused = focusWidget();
    for (const Row &r : rows_)
        if (r.field == focused) {
            sayAloud(panel_.speaker(), this, r.field->accessibleDescription());
            return;
        }
    // Elsewhere in the window: the task of the first field to fill in, or that there is none.
    for (const Row &r : rows_)
        if (!r.field->isHidden() && r.field->look() != u"source") {
            sayAloud(panel_.speaker(), this, r.field->accessibleDescription());
            return;
        }
}

void ConversionDrill::speakVerdict(bool right, bool late) {
    // A check from the keyboard leaves the focus on "Következő feladat", which brings the
    // verdict along; after a click elsewhere the status line says it.
    QString verdict = spokenVerdict(right, late);
    if (const QString wrong = wrongFields(); !wrong.isEmpty())
        verdict += u' ' + wrong;
    Kovetkezo->setAccessibleDescription(verdict);
    if (!Kovetkezo->hasFocus())
        sayAloud(panel_.speaker(), Kovetkezo, verdict);
}

} // namespace vx
