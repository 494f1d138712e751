#pragma once

#include <QLineEdit>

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
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace vx
