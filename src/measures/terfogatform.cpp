#include "measures/terfogatform.h"

namespace vx {

TTerfogatForm::TTerfogatForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Térfogat átváltás --"), QSize(665, 426)) {
    setObjectName(QStringLiteral("TerfogatForm"));
}

} // namespace vx
