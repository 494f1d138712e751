#pragma once

#include <QLineEdit>
#include <QSpinBox>

namespace vx {

// An edit box for numbers: typing goes through key presses only, so a window's key filter sees
// every character (an input method would hand over composed text without one), and a screen
// reader hears the box once, whole, when the focus arrives.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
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
