// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace vx {

class Speaker;

// A window's status line for screen readers, seen by nobody (it has no size): what it says is
// spoken at once, without moving the focus. Each message is a notification appearing in a
// status bar, which readers present as it appears (Orca without naming the role).
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void say(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int kNotices = 4;
    int next_ = 0;
};

// Says the text through the status line of the window the widget is in, when that window is the
// active one: a window behind another, or not yet on screen, has nothing to tell. Read aloud, the
// speaker says it too, cutting off what it says; true when it will, and then `said` runs once
// the words are out. `speaker` is the one reading aloud, or none.
bool sayAloud(Speaker *speaker, QWidget *widget, const QString &text,
              std::function<void()> said = {});
// The same, but read aloud only once what is being said is out.
void sayAloudAfter(Speaker *speaker, QWidget *widget, const QString &text);

} // namespace vx
