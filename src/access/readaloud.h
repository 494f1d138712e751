// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vx {

class Speaker;

// Reading aloud, for a child who cannot read yet: every control says what a screen reader is
// told of it when it gets the keyboard focus, and when the mouse pointer rests on it; a window
// says its name as it comes. Nothing, to stop. The speaker outlives its use here; the windows
// say their own news through the same one, handed to them with the other services.
void readAloudThrough(Speaker *speaker);

// How long the pointer rests on a control before it is read out.
inline constexpr int kRestMs = 500;

// What a screen reader is told of a control: its name, its state or value, and what it is for.
QString toldOf(QWidget *control);

// What a control says as the focus reaches it: for a control marked below, what it is for
// alone; for any other, what a reader is told of it.
QString focusWords(QWidget *control);

// A control whose value is read with its unit: "Válaszidő 10 másodperc".
void sayValueIn(QWidget *control, const QString &unit);

// A control whose description is what the child needs to hear on arriving there (the question
// asked of it, or the verdict it carries): read aloud, that is what it says.
void sayOnFocus(QWidget *control);

// Read aloud, `then` runs once, when the words the control says as the focus reaches it next are
// out: with true after they were spoken (or cut off), with false at once where nothing will be
// said. Without reading aloud it runs at once with false.
void whenFocusWordsOut(QWidget *control, std::function<void(bool spoken)> then);

} // namespace vx
