// STUB: number texts (to be written).
#include "display/services.h"

std::string numberText(double, Precision) { return {}; }
std::string integerText(std::int16_t) { return {}; }
