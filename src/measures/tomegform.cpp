// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measures/tomegform.h"

namespace vx {

TTomegForm::TTomegForm(TForm1 *form1, QWidget *opener) : ConversionDrill(form1, opener, kMass) {}

} // namespace vx
