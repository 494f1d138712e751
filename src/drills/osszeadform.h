#pragma once

#include "shell/childwindow.h"

namespace vx {

class TOsszeadForm : public ChildWindow {
    Q_OBJECT
public:
    TOsszeadForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
