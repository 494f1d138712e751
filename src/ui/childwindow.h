// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

namespace vx {

class TForm1;

// A window's ground (its palette's window brush, then what its style sheet lays over it), painted
// from a picture of the whole ground, made once per look and size and kept while the window is
// shown, a band of rows at a time. Qt's raster engine hands every fill taller than about a
// hundred rows to a pool of threads and waits for them; on a small machine that costs more than
// the fill, and a window's ground is such a fill on nearly every change. Made with the window as
// its parent, it marks the window opaque and paints the ground before the window's own painting.
class WindowGround : public QObject {
    Q_OBJECT
public:
    explicit WindowGround(QWidget *window);

    // The window's whole ground as it is painted now, in device pixels.
    const QImage &picture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paint(const QRegion &region);

    QWidget *window_;
    QImage picture_;
};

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

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Enter presses the button that has the focus; Esc is the back button where it is allowed.
    void keyPressEvent(QKeyEvent *event) override;

    // Windows where leaving loses nothing let Esc close them. In a drill a stray Esc would end
    // the child's task and reset the counts at the next opening, so there it does nothing.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }

private:
    TForm1 *form1_;
    QWidget *opener_;
    bool escapeCloses_ = false;
};

// A child window that shows its question on a board across its top; skins keep that band light
// so the very large black digits read well on any ground.
class BoardWindow : public ChildWindow {
    Q_OBJECT
public:
    using ChildWindow::ChildWindow;
    static constexpr int kBoardHeight = 126;
};

// Enter on a focused push button presses it, as Space does; true when it did.
bool pressFocusedButton(QWidget *window, QKeyEvent *event);

} // namespace vx
