// The resources built into kestraval.exe, by number.
#pragma once

#define KESTRAVAL_ICON_ID 1
