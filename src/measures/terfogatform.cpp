/*
 * Runs the conversion drill on kVolume, adding no behaviour here.
 */
#include "measures/terfogatform.h"

namespace vx {

TTerfogatForm::TTerfogatForm(TForm1 *form1, QWidget *opener)
    : ConversionDrill(form1, opener, kVolume) {}

} // namespace vx
