#pragma once

#include "shell/childwindow.h"

namespace vx {

class TTomegForm : public ChildWindow {
    Q_OBJECT
public:
    TTomegForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
