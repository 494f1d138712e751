#include "measures/hosszuform.h"

namespace vx {

THosszuForm::THosszuForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Hosszúság átváltás --"), QSize(665, 426)) {
    setObjectName(QStringLiteral("HosszuForm"));
}

} // namespace vx
