// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/services.h"

#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace vx {

class ChildWindow;
class SkinManager;

// The main window: the menu of the program, and host of the services every window uses: the
// sound cues (Szoveg), the skin manager (SkinMen) and the skin menu (PopupMenu1).
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(const Services &services);
    ~TForm1() override;

    struct Targets {
        ChildWindow *osszead = nullptr, *kivon = nullptr, *szorzas = nullptr, *osztas = nullptr,
                    *mertek = nullptr, *about = nullptr;
    };
    // The windows its buttons open; they are created after the main window.
    void setTargets(const Targets &targets) { targets_ = targets; }

    // Plays a stored cue by name, letter case aside; returns at once. An unknown name is reported
    // as "Resource %s not found" and false is returned.
    bool Szoveg(const QString &name);
    static const QStringList &storedSoundNames();

    const Services &services() const { return services_; }
    SkinManager *SkinMen() const { return skins_; }
    QMenu *PopupMenu1() const { return popup_; }
    // Opens the skin menu horizontally centred on a point of the screen.
    void popupSkinMenu(const QPoint &globalPos);
    // Gives a window the six skin shortcuts of the menu.
    void addSkinShortcuts(QWidget *window);

signals:
    // The main window has closed after the exit question: the program ends.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void open(ChildWindow *target);
    QAction *makeSkinAction(QObject *parent, int index);

    Services services_;
    SkinManager *skins_;
    QMenu *popup_;
    Targets targets_;
};

} // namespace vx
