#pragma once

#include "shell/childwindow.h"

namespace vx {

class TTeruletForm : public ChildWindow {
    Q_OBJECT
public:
    TTeruletForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
