#pragma once

#include <QString>
#include <QWidget>

namespace vx {

// Gives the program's windows, pictures, edit boxes and status lines the accessibility that a
// screen reader needs of them, and holds back the events it should not hear. Once, before the
// first window is made.
void installAccessibleRoles();

// What a screen reader says for a control: its name and, where it helps, what it is for.
void speak(QWidget *control, const QString &name, const QString &description = {});

// A new description for a control, told to the screen readers even when the text is the same
// as before (the same verdict twice in a row is news too).
void announce(QWidget *control, const QString &description);

// A gauge whose every change is not news: readers can ask for its value, but are not told of
// each change (a countdown would speak over the child every few seconds).
void keepValueQuiet(QWidget *gauge);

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

// A window's status line for screen readers, seen by nobody: what it says is spoken at once,
// without moving the focus. It is a notification in a status bar, which readers present as it
// appears (Orca without naming the role), so each message shows it anew.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void say(const QString &text);
    // The last message, for tests.
    QString lastSaid() const { return accessibleName(); }
};

// The window's announcer, made on first use.
Announcer *announcerOf(QWidget *window);

// Says the text through the status line of the window the widget is in, when that window is the
// active one: a window behind another, or not yet on screen, has nothing to tell.
void sayAloud(QWidget *widget, const QString &text);

} // namespace vx
