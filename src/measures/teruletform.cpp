#include "measures/teruletform.h"

namespace vx {

TTeruletForm::TTeruletForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Terület átváltás --"), QSize(665, 426)) {
    setObjectName(QStringLiteral("TeruletForm"));
}

} // namespace vx
