/*
 * Declares the subtraction drill's window, constructed from a TForm1 and an opener.
 */
#pragma once

#include "shell/childwindow.h"

namespace vx {

class TKivonForm : public ChildWindow {
    Q_OBJECT
public:
    TKivonForm(TForm1 *form1, QWidget *opener);
};

} // namespace vx
