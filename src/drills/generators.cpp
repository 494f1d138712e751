#include "drills/generators.h"
