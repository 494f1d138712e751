#include "measures/tomegform.h"

namespace vx {

TTomegForm::TTomegForm(TForm1 *form1, QWidget *opener) : ConversionDrill(form1, opener, kMass) {}

} // namespace vx
