/*
 * A child window built from the TForm1 and its opener widget.
 */
#pragma once

#include "shell/childwindow.h"

namespace vx {

class TOsztasForm : public ChildWindow {
    Q_OBJECT
public:
    TOsztasForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
