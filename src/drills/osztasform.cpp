#include "drills/osztasform.h"

namespace vx {

TOsztasForm::TOsztasForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Osztás --"), QSize(681, 290)) {
    setObjectName(QStringLiteral("OsztasForm"));
}

} // namespace vx
