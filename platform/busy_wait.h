// Tells a host when the game is busy-waiting on the clock.
//
// The game waits for the next timer tick by reading the clock in a tight
// loop (frame pacing, the title's pulse). A frame itself reads the clock
// twice (the pacing test and the next deadline), so only a third reading
// within one tick and one frame is a wait; with the real-time delay off the
// frames follow each other within a tick and must not be slowed.
#pragma once

class ClockWaitDetector {
public:
    // A flight frame begins: its own readings start counting afresh.
    void frameBegins() { readingsThisTick = 0; }

    // The clock read `reading`; true when the host should sleep till the tick.
    bool isWaiting(float reading) {
        if (reading != lastReading) {
            lastReading = reading;
            readingsThisTick = 1;
            return false;
        }
        return ++readingsThisTick >= 3;
    }

private:
    float lastReading = -1;
    int readingsThisTick = 0;
};
