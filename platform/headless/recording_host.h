// A host seen through: every call goes on to the host inside, and on the way
// the recorder (if any) hears what the game read. The game state is kept as
// it stood at the last point a replay of the recording reaches: the start of
// the last flight frame, or the last key that a page took.
#pragma once

#include <functional>
#include <string>

#include "core/game_state.h"
#include "platform/headless/script_recorder.h"
#include "platform/host.h"

class RecordingHost : public Host {
public:
    // `realSeconds` is the time the recorder measures waits in.
    RecordingHost(Host& inner, ScriptRecorder* recorder, std::function<double()> realSeconds);

    std::string pollKey() override;
    std::string waitKey() override;
    std::uint8_t shiftState() override;
    float clockSeconds() override;
    void flightFrameBegins() override;
    [[noreturn]] void endRun(int status) override;

    // From now on the run is recorded by `newRecorder`; the next `keys`
    // keys the game reads came from the recording it goes on from and are
    // not written again.
    void recordFromHere(ScriptRecorder* newRecorder, std::size_t keys);

    // The run has ended: the recording is finished and the kept state
    // becomes the game state again.
    void finish();

private:
    bool passOver(const std::string& key);
    void pageKey(const std::string& key);

    Host& inner;
    ScriptRecorder* recorder;
    std::function<double()> realSeconds;
    bool framePollDue = false;
    std::size_t keysToPassOver = 0;
    GameState kept;
};
