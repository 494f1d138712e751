/*
 * Hands kLength to the drill engine, which holds it by reference.
 */
#include "measures/hosszuform.h"

namespace vx {

THosszuForm::THosszuForm(TForm1 *form1, QWidget *opener)
    : ConversionDrill(form1, opener, kLength) {}

} // namespace vx
