#pragma once

#include "shell/childwindow.h"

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

private:
    void open(ChildWindow *target);

    Targets targets_;
};

} // namespace vx
