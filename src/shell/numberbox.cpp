#include "shell/numberbox.h"

#include "shell/accessible.h"

#include <QEvent>

namespace vx {

NumberBox::NumberBox(QWidget *parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

bool NumberBox::event(QEvent *event) {
    // The box turns input methods on again whenever it becomes editable.
    if (event->type() == QEvent::ReadOnlyChange)
        setAttribute(Qt::WA_InputMethodEnabled, false);
    return QLineEdit::event(event);
}

void NumberBox::focusInEvent(QFocusEvent *event) {
    // Tab selects the text before Qt tells readers of the focus; told first, the selection made
    // Orca take the box as focused already and present nothing of it, or its number over and
    // over. The focus itself says the text and that it is selected.
    const QuietCaret quiet(this);
    QLineEdit::focusInEvent(event);
}

void NumberSpin::focusInEvent(QFocusEvent *event) {
    const QuietCaret quiet(lineEdit());
    QSpinBox::focusInEvent(event);
}

} // namespace vx
