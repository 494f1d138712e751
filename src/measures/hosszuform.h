#pragma once

#include "shell/childwindow.h"

namespace vx {

class THosszuForm : public ChildWindow {
    Q_OBJECT
public:
    THosszuForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
