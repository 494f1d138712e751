#include "drills/kivonform.h"

namespace vx {

TKivonForm::TKivonForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Kivonás --"), QSize(681, 387)) {
    setObjectName(QStringLiteral("KivonForm"));
}

} // namespace vx
