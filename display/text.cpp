// STUB: text output (to be written).
#include "display/display_state.h"

void setTextCursor(std::optional<int>, std::optional<int>) {}
void printText(std::string_view) {}
void printLine(std::string_view) {}
void printNumber(double, Precision, bool) {}
