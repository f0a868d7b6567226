// The in-memory snapshot of the flight: F9 saves, F5 restores.
#pragma once

void takeSnapshot();
void restoreSnapshot();
