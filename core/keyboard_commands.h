// The keyboard commands of the flight: one typed key and the held
// modifiers of this frame turned into commands.
#pragma once

void processKeys();
