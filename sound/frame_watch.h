// When the sound looks at the game, told from the calls a host gets anyway.
//
// A flight frame begins (the host hears it), polls the keyboard once for its
// own key, and after its steps reads the clock to pace itself; only then,
// before the frame's wait, has the frame's state settled. Any other key poll
// is a page that waits for keys: the help pages or a question inside the
// frame, or the wait after the mission, the title or the credits outside it.
#pragma once

#include <optional>

#include "sound/sound_model.h"

enum class HostCall { FrameBegins, KeyPolled, ClockRead };

class FrameWatch {
public:
    // When the game is to be looked at after `call`, how.
    std::optional<SoundObservation> note(HostCall call, const GameState& state);

private:
    bool inFrame = false;        // a flight frame began and has not yet been looked at
    bool ownKeyPolled = false;   // ... and has polled its own key
    bool firstFrame = false;     // ... and is the first of its game
    bool pageSeen = false;       // the game is in a page, already looked at
};
