#pragma once

#include "shell/childwindow.h"

namespace vx {

class TTerfogatForm : public ChildWindow {
    Q_OBJECT
public:
    TTerfogatForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
