#!/usr/bin/env bash
# The window's sound on a virtual X screen: a short flight played through
# SDL's disk audio driver (into a file of the scratch folder) sounds; with no
# audio device the game plays silently and says so once; with a device that
# goes away during the run (the disk driver writing into a FIFO whose reader
# takes half a second of sound and leaves) it plays on silently and says so
# once; muted it says nothing; and all the runs end in the same game state.
#
#   window_sound_test.sh GAME ENTER_FLIGHT_SCRIPT
set -euo pipefail

game=$1
enter_flight=$2

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window sound test"

fail() {
    echo "window sound test: $*" >&2
    for err in "$work"/*.err; do [ -f "$err" ] && sed "s|^|  $(basename "$err"): |" "$err" >&2; done
    exit 1
}

start_xvfb

{
    cat "$enter_flight"
    printf 'frames 5\nhold lshift\nframes 25\nrelease lshift\nframes 30\n'
} >"$work/flight.script"

play() {  # NAME [GAME OPTIONS...]
    local name=$1
    shift
    ASAN_OPTIONS=$window_asan_options "$game" --scale 1 --script "$work/flight.script" \
        --state-on-exit "$work/$name.state" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null ||
        fail "the $name run ended with status $?"
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/disk.raw" play disk
[ -s "$work/disk.raw" ] || fail "nothing reached the disk audio driver"
[ "$(tr -d '\0' <"$work/disk.raw" | head -c 1 | wc -c)" -eq 1 ] || fail "the disk audio driver got only silence"
! grep -q "^kestraval:" "$work/disk.err" || fail "the run with sound complained"  # SDL itself names its disk driver

SDL_AUDIODRIVER=none-such play nodevice
[ "$(wc -l <"$work/nodevice.err")" -eq 1 ] || fail "without a device the game did not say so in one line"
grep -q "no sound" "$work/nodevice.err" || fail "without a device the note does not say there is no sound"

# The reader leaves after half a second, within the title and help pages or
# early in the flight; the game's writes fail from then on.
mkfifo "$work/device.fifo"
head -c 48000 "$work/device.fifo" >"$work/device.raw" &
reader=$!
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/device.fifo" play gone
wait "$reader" || fail "the FIFO's reader failed"
[ "$(wc -c <"$work/device.raw")" -eq 48000 ] || fail "the device went away before half a second of sound"
[ "$(grep -c "^kestraval:" "$work/gone.err")" -eq 1 ] || fail "the device that went away was not told of once"
grep -q "^kestraval: .*went away" "$work/gone.err" || fail "the note does not say that the device went away"

SDL_AUDIODRIVER=none-such play muted --mute
[ ! -s "$work/muted.err" ] || fail "the muted run said something"

cmp -s "$work/disk.state" "$work/nodevice.state" || fail "the game ended otherwise without a device"
cmp -s "$work/disk.state" "$work/muted.state" || fail "the game ended otherwise muted"
cmp -s "$work/disk.state" "$work/gone.state" || fail "the game ended otherwise when the device went away"
grep -q '^flightPhase 1$' "$work/disk.state" || fail "the flight did not take off"
echo "window sound test: passed"
