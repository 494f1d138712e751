#pragma once

#include <QWidget>

namespace vx {

class TForm1;

// The ten windows other than the main window share how they open, close and react to the mouse:
// shown application-modal over a hidden opener; every close request plays "ByeBye" and shows the
// opener again; a click where no control is plays "LeaveMeAlone"; a right click or the skin
// shortcuts reach the main window's skin menu.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    ChildWindow(TForm1 *form1, QWidget *opener, const QString &caption, QSize clientSize);

    // Opening by a menu window: show modally, then activate (the drill windows reset here).
    void showModal();

    TForm1 *form1() const { return form1_; }
    QWidget *opener() const { return opener_; }

protected:
    virtual void FormActivate() {}
    // Runs after the close query, while the window is still on screen (settings are saved here).
    virtual void FormClose() {}
    // A click on the window's own surface where there is no control.
    virtual void FormClick();

    void closeEvent(QCloseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Esc is the back button; Enter presses the button that has the focus.
    void keyPressEvent(QKeyEvent *event) override;

private:
    TForm1 *form1_;
    QWidget *opener_;
};

// A child window that shows its question on a board across its top; skins keep that band light
// so the very large black digits read well on any ground.
class BoardWindow : public ChildWindow {
    Q_OBJECT
public:
    using ChildWindow::ChildWindow;
    static constexpr int kBoardHeight = 126;
};

// Centres a top-level window on the screen it is on.
void centreOnScreen(QWidget *window);

// Enter on a focused push button presses it, as Space does; true when it did.
bool pressFocusedButton(QWidget *window, QKeyEvent *event);

} // namespace vx
