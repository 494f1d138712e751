#include "measures/units.h"
