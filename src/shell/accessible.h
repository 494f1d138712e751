#pragma once

#include <QString>

class QWidget;

namespace vx {

// Gives the program's windows the window role and the counting pictures the picture role, so a
// screen reader presents them as such. Once, before the first window is made.
void installAccessibleRoles();

// What a screen reader says for a control: its name and, where it helps, what it is for.
void speak(QWidget *control, const QString &name, const QString &description = {});

// A new description for a control, told to the screen readers even when the text is the same
// as before (the same verdict twice in a row is news too).
void announce(QWidget *control, const QString &description);

} // namespace vx
