// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/numberbox.h"

#include "access/accessible.h"
#include "ui/widgets.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QValidator>

namespace vx {

namespace {

// The rule of a number box. Qt's line edit asks it after every change made by hand and takes
// the change back when the text breaks it.
class NumberRule : public QValidator {
public:
    NumberRule(NumberBox::Kind kind, QObject *parent) : QValidator(parent), kind_(kind) {}

    State validate(QString &input, int &) const override {
        fixup(input);
        bool point = false;
        for (const QChar c : input) {
            if (isAsciiDigit(c))
                continue;
            if (kind_ == NumberBox::Decimal && c == u'.' && !point) {
                point = true;
                continue;
            }
            return Invalid;
        }
        return Acceptable;
    }

    // The point is the only decimal separator, whatever the locale.
    void fixup(QString &input) const override {
        if (kind_ == NumberBox::Decimal)
            input.replace(u',', u'.');
    }

private:
    NumberBox::Kind kind_;
};

// The dead circumflex and caron make a digit typed after them a raised or lowered one ("^" and 1
// give "¹", "ˇ" and 1 "₁"): the key meant is the digit, as with the other dead keys.
QString asTypedDigits(QString typed) {
    for (QChar &c : typed) {
        const QChar::Decomposition tag = c.decompositionTag();
        if (tag != QChar::Super && tag != QChar::Sub)
            continue;
        const QString plain = c.decomposition();
        if (plain.size() == 1 && isAsciiDigit(plain.front()))
            c = plain.front();
    }
    return typed;
}

} // namespace

NumberBox::NumberBox(Kind kind, QWidget *parent) : QLineEdit(parent) {
    setValidator(new NumberRule(kind, this));
    // An on-screen keyboard offers its number pad.
    setInputMethodHints(kind == Digits ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool NumberBox::typeKey(const QKeyEvent *key) {
    if (typesNothing(key))
        return false;
    if (!isReadOnly()) {
        // Mapped first, so a typed comma is one step of the box's undo like any other key.
        QString typed = asTypedDigits(key->text());
        validator()->fixup(typed);
        insert(typed);
    }
    return true;
}

void NumberBox::focusInEvent(QFocusEvent *event) {
    // Tab selects the text before Qt tells readers of the focus; told first, the selection made
    // Orca take the box as focused already and present nothing of it, or its number over and
    // over. The focus itself says the text and that it is selected.
    const QuietCaret quiet(this);
    QLineEdit::focusInEvent(event);
}

void NumberBox::inputMethodEvent(QInputMethodEvent *event) {
    // Qt's line edit takes committed text even when it is read-only.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // A commit stands for keys typed: a dead key's own mark that came with a digit ("´5" from
    // the acute and 5) is dropped as the key filter drops it, and the digit goes in, as it does
    // without an input method. What is left goes in under the rule like any other change.
    QString kept;
    for (const QChar c : asTypedDigits(event->commitString())) {
        QString one(c);
        int position = 1;
        if (validator()->validate(one, position) != QValidator::Invalid)
            kept += c;
    }
    if (kept == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

bool NumberBox::takesDrop(const QMimeData *data, const QPointF &at) {
    if (isReadOnly() || !data->hasText())
        return false;
    QString dropped = text();
    const QString added = data->text();
    int position = cursorPositionAt(at.toPoint());
    dropped.insert(position, added);
    position += int(added.size());
    return validator()->validate(dropped, position) != QValidator::Invalid;
}

void NumberBox::dragMoveEvent(QDragMoveEvent *event) {
    // A drag within the box moves its own characters, which keep to the rule.
    if (event->source() == this || takesDrop(event->mimeData(), event->position()))
        QLineEdit::dragMoveEvent(event);
    else
        event->ignore();
}

void NumberBox::dropEvent(QDropEvent *event) {
    if (event->source() == this || takesDrop(event->mimeData(), event->position()))
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

void NumberSpin::focusInEvent(QFocusEvent *event) {
    const QuietCaret quiet(lineEdit());
    QSpinBox::focusInEvent(event);
}

} // namespace vx
