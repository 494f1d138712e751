#include "measures/decimal.h"
