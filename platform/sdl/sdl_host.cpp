// STUB: the SDL2 window host (to be written).
