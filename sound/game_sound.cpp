/*
 * Carries each observation through to the sound: the model decides, and the synthesiser gets the
 * engine, the turn and every cue's notes at once.
 */
#include "sound/game_sound.h"

#include "sound/cue_sounds.h"

GameSound::GameSound(const SoundOptions& options) : synth(options.sampleRate, options.volumePercent) {}

void GameSound::look(const SoundObservation& observation) {
    const SoundDecision decision = model.observe(observation);
    synth.setEngine(decision.engine);
    synth.setTurning(decision.turning);
    for (std::size_t i = 0; i < decision.cueCount; ++i) synth.play(notesOf(decision.cues[i]));
}
