// The notes each one-off sound is made of.
#pragma once

#include <span>

#include "sound/sound_model.h"
#include "sound/synth.h"

std::span<const synth::Note> notesOf(Cue cue);
