// STUB: snapshot (to be written).
#include "core/snapshot.h"

void takeSnapshot() {}
void restoreSnapshot() {}
