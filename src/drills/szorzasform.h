#pragma once

#include "shell/childwindow.h"

namespace vx {

class TSzorzasForm : public ChildWindow {
    Q_OBJECT
public:
    TSzorzasForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
