/*
 * Supplies only kArea; tasks, checking and speech come from ConversionDrill.
 */
#include "measures/teruletform.h"

namespace vx {

TTeruletForm::TTeruletForm(TForm1 *form1, QWidget *opener)
    : ConversionDrill(form1, opener, kArea) {}

} // namespace vx
