// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "access/accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace vx {

namespace {

// A line edit as screen readers see it. Qt's own tells every character as a text run of its own
// length zero, and Orca, splitting a line by its runs, then drops the last character ("400" for
// "4000"); here the whole text is one run without attributes.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
    bool shown() const { return edit()->echoMode() == QLineEdit::Normal; }

    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        QString s;
        if (t == QAccessible::Value)
            s = shown() ? told(edit()->text()) : QString(edit()->text().size(), u'*');
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = edit()->placeholderText();
        return s;
    }
    void setText(QAccessible::Text t, const QString &text) override {
        if (t == QAccessible::Value)
            change(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        s.passwordEdit = !shown();
        s.selectableText = true;
        return s;
    }

    // Text.
    QString text(int start, int end) const override {
        return shown() && start <= end ? told(edit()->text().mid(start, end - start)) : QString();
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QString attributes(int offset, int *start, int *end) const override {
        return wholeTextRun(characterCount(), offset, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override {
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override {
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                         int *end) const override {
        return QAccessibleTextInterface::textAtOffset(at(offset), type, start, end);
    }

    // Cursor and selection.
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index != 0 || !edit()->hasSelectedText())
            return;
        *start = edit()->selectionStart();
        *end = edit()->selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            edit()->setSelection(start, end - start);
    }

    // Geometry: from the caret's rectangle and the advance of the text in between.
    QRect characterRect(int offset) const override {
        const QString all = edit()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics fm(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.x() + fm.horizontalAdvance(all.left(offset)) -
                      fm.horizontalAdvance(all.left(edit()->cursorPosition()));
        const QRect r(x, caret.y(), fm.horizontalAdvance(all.at(offset)), fm.height());
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

    // Editing.
    void deleteText(int start, int end) override { change(start, end, {}); }
    void insertText(int offset, const QString &text) override { change(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override { change(start, end, text); }

private:
    // An edit as the keyboard makes it, so the box's validator and length hold as for typed and
    // pasted text, and a read-only box stays as it is. A refused edit leaves the caret and the
    // selection where they were, too.
    void change(int start, int end, const QString &text) {
        QLineEdit *box = edit();
        if (box->isReadOnly())
            return;
        const int length = characterCount();
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        if (start == end && text.isEmpty())
            return;
        const QString before = box->text();
        const int cursor = box->cursorPosition();
        const int selectionStart = box->selectionStart();
        const int selectionLength = box->selectionLength();
        box->setSelection(start, end - start);
        if (text.isEmpty())
            box->del();
        else
            box->insert(text);
        if (box->text() != before)
            return;
        if (selectionStart >= 0)
            box->setSelection(cursor == selectionStart ? selectionStart + selectionLength
                                                       : selectionStart,
                              cursor == selectionStart ? -selectionLength : selectionLength);
        else
            box->setCursorPosition(cursor);
    }

    // A decimal is read with its comma, a number's part, where the box shows a point, which the
    // speech server would read as a sign of its own; one character for one, so every offset
    // holds.
    QString told(QString text) const {
        if (edit()->property(kDecimalComma).toBool())
            text.replace(u'.', u',');
        return text;
    }

    // -2 stands for the caret.
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

} // namespace

void registerLineEditAccessible() {
    registerAccessible<QLineEdit, LineEditAccessible>();
}

void readDecimalsWithComma(QWidget *box) {
    box->setProperty(kDecimalComma, true);
}

QString wholeTextRun(int characterCount, int offset, int *start, int *end) {
    if (offset < 0 || offset > characterCount) {
        *start = *end = -1;
        return {};
    }
    *start = 0;
    *end = characterCount;
    return {};
}

} // namespace vx
