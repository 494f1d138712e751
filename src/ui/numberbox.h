// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>
#include <QSpinBox>

class QKeyEvent;
class QMimeData;

namespace vx {

// An edit box for numbers. What the box may hold is one rule, its validator, which the box
// applies to every change made by hand: typed keys, text composed from dead keys or committed by
// an input method, pasting (Shift+Insert, the middle button), dropping and the accessibility
// interface's editing. Text that breaks the rule is refused whole and the box stays as it was;
// only an input method's commit, which stands for typed keys, first loses the characters that
// no key could type into the box. A screen reader hears the box once, whole, when the focus
// arrives.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    enum Kind {
        Digits,  // the digits 0 to 9
        Decimal, // digits and one point; a comma stands for the point
    };

    explicit NumberBox(Kind kind, QWidget *parent = nullptr);

    // A key that types a character puts it into the box through the rule, a comma as a point
    // where the box takes one; read-only, the box takes nothing. Returns false for a key that
    // types nothing (arrows, Home, End, Delete, Tab, Backspace, Ctrl keys), which the box
    // handles itself.
    bool typeKey(const QKeyEvent *key);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Whether the dragged text, dropped at that point, would be taken. Refused text is not
    // accepted as a drop at all, so a drag that moves text leaves it where it came from.
    bool takesDrop(const QMimeData *data, const QPointF &at);
};

// A spin box heard once, whole, as the focus arrives (its text is selected before Qt tells a
// reader of the focus, as in an edit box).
class NumberSpin : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace vx
