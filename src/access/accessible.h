// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace vx {

// Screen readers see every widget of class T, and of the classes made from it, through the
// interface Interface(T *). Each class calls it as its widgets are made, before a reader can ask
// for one; only the first call installs anything.
template <typename T, typename Interface> void registerAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (auto *widget = qobject_cast<T *>(object))
                return new Interface(widget);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt's own interface for a widget, in the role R.
template <QAccessible::Role R> class AccessibleInRole : public QAccessibleWidget {
public:
    explicit AccessibleInRole(QWidget *widget) : QAccessibleWidget(widget, R) {}
};

// Every widget of class T in the role R, as registerAccessible above.
template <typename T, QAccessible::Role R> void registerAccessible() {
    registerAccessible<T, AccessibleInRole<R>>();
}

// Gives the edit boxes the accessibility that a screen reader needs of them, and holds back the
// events it should not hear. Once, before the first window is made.
void installAccessibleRoles();
// The edit boxes' own interface, which installAccessibleRoles() registers.
void registerLineEditAccessible();
// The options of a group, which installAccessibleRoles() registers.
void registerChoiceAccessible();
// An edit box whose decimal point is read as the decimal comma.
void readDecimalsWithComma(QWidget *box);

// What a screen reader says for a control: its name and, where it helps, what it is for.
void speak(QWidget *control, const QString &name, const QString &description = {});

// A gauge whose every change is not news: readers can ask for its value, but are not told of
// each change (a countdown would speak over the child every few seconds).
void keepValueQuiet(QWidget *gauge);
// A control whose description changes with what the status line says anyway: readers find the
// description when they ask (Orca's "where am I"), but are not told of each change, which a
// reader that speaks such changes would say twice.
void keepDescriptionQuiet(QWidget *control);

// While one lives, the edit box's caret and selection moves are not told to screen readers. A
// box that selects its text as the focus arrives would otherwise be heard before its focus, and
// a reader would then present neither properly.
class QuietCaret {
public:
    explicit QuietCaret(QWidget *box);
    ~QuietCaret();
    QuietCaret(const QuietCaret &) = delete;
    QuietCaret &operator=(const QuietCaret &) = delete;

private:
    QWidget *box_;
};

inline constexpr char kDecimalComma[] = "vxDecimalComma";

// A text interface's attributes as the program's boxes give them: the whole text one run
// without attributes, so a reader splitting a line by its runs keeps every character.
QString wholeTextRun(int characterCount, int offset, int *start, int *end);

} // namespace vx
