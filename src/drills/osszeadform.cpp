#include "drills/osszeadform.h"

namespace vx {

TOsszeadForm::TOsszeadForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Összeadás --"), QSize(681, 387)) {
    setObjectName(QStringLiteral("OsszeadForm"));
}

} // namespace vx
