#include "drills/szorzasform.h"

namespace vx {

TSzorzasForm::TSzorzasForm(TForm1 *form1, QWidget *opener)
    : ChildWindow(form1, opener, QStringLiteral("Vendrix -- Szorzás --"), QSize(681, 290)) {
    setObjectName(QStringLiteral("SzorzasForm"));
}

} // namespace vx
