#include "measures/tomegform.h"

namespace vx {

TTomegForm::TTomegForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Tömeg átváltás --"), QSize(665, 426)) {
    setObjectName(QStringLiteral("TomegForm"));
}

} // namespace vx
