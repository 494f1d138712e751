// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace vx {

// The program's push buttons: they keep the faces they have painted. The skins draw buttons with
// rounded borders and gradients, which costs more than the rest of a click's handling, and a
// button shows only a handful of faces (normal, hovered, pressed, focused, disabled). A face is
// what the style paints for the button's state, so the look is the style sheet's own.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(const QString &text, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Up again, then clicked: what letting go of a pressed button does.
    void release();

    // Part of the faces' cache keys; a new one forgets every face painted before.
    quint64 generation_;
};

} // namespace vx
