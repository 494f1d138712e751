// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/childwindow.h"

class QPushButton;

namespace vx {

// The measurement menu: picks one of the four conversion drills.
class TMertekForm : public ChildWindow {
    Q_OBJECT
public:
    TMertekForm(TForm1 *form1, QWidget *opener);

    struct Targets {
        ChildWindow *terulet = nullptr, *hosszu = nullptr, *terfogat = nullptr, *tomeg = nullptr;
    };
    // The conversion windows are created after the menu.
    void setTargets(const Targets &targets) { targets_ = targets; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void open(ChildWindow *target, QPushButton *button);

    Targets targets_;
    QPushButton *openedBy_ = nullptr; // the button whose window is open
};

} // namespace vx
