#include "sound/frame_watch.h"

#include "display/services.h"

std::optional<SoundObservation> FrameWatch::note(HostCall call, const GameState& state) {
    switch (call) {
    case HostCall::FrameBegins:
        inFrame = true;
        ownKeyPolled = false;
        // Only a new game's first frame starts without a deadline.
        firstFrame = state.nextFrameTime == 0;
        pageSeen = false;
        return std::nullopt;
    case HostCall::KeyPolled:
        if (inFrame && !ownKeyPolled) {
            ownKeyPolled = true;
            return std::nullopt;
        }
        if (pageSeen) return std::nullopt;
        pageSeen = true;
        return SoundObservation{SoundScene::Page, false};
    case HostCall::ClockRead:
        if (!inFrame || !ownKeyPolled) return std::nullopt;
        // A question inside the frame restarted the game: this is the title
        // screen's clock, or the new game's before its first frame.
        if (currentScreenMode() != ScreenMode::HiRes16) return std::nullopt;
        if (state.nextFrameTime == 0 && !firstFrame) {
            inFrame = false;
            return std::nullopt;
        }
        inFrame = false;
        pageSeen = false;
        return SoundObservation{SoundScene::Flight, firstFrame};
    }
    return std::nullopt;
}
