#!/usr/bin/env bash
# Plays two short flights in the real window on a virtual X screen with
# --record, closes the window, and replays each recording: headless, the
# state must be the very one the window wrote on closing (--state-on-exit),
# and in the window again, as fast as it can show it, the same.
#
#  1. title, help pages back and forth, launch with Shift, a turn with Alt,
#     a power key, F9, a crash, F5 and Enter;
#  2. a launch, then F2 and "y" into a second game, and a launch in that.
#
#   window_record_test.sh GAME XWD_HISTOGRAM X_CLOSE_WINDOW
set -euo pipefail

game=$1
histogram=$2
close_window=$3

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window record test"

start_xvfb

window=""
start_recording() {  # NAME
    name=$1
    ASAN_OPTIONS=$window_asan_options "$game" --scale 1 --record "$work/$name.script" --state-on-exit "$work/$name.state" \
        >"$work/$name.out" 2>"$work/$name.err" </dev/null &
    game_pid=$!
    focus_game_window "$game_pid"
}

press() {  # X KEY NAME...
    for key in "$@"; do xdotool key "$key"; sleep 0.3; done
}

shot() {
    xwd -root -silent >"$work/shot.xwd" || fail "cannot take a screenshot"
}
white_in() {  # X1 Y1 X2 Y2
    "$histogram" "$work/shot.xwd" "$@" | awk '$1 == "FFFFFF" { n = $2 } END { print n + 0 }'
}
# The flight screen is up when the close-up viewscreen's frame is.
flight_screen() {
    shot
    "$histogram" "$work/shot.xwd" 0 0 319 0 | grep -qx '555555 320'
}
# The status line (row 27 from column 2) reads "Ship has crashed back onto
# Earth.": only that message reaches columns 30 to 34.
crashed() {
    shot
    [ "$(white_in 232 416 271 431)" -gt 0 ]
}
wait_until() {  # SECONDS WHAT CHECK
    local deadline=$((SECONDS + $1))
    until "$3"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$2 did not come"
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
        sleep 0.2
    done
}
wait_for_flight() { wait_until 15 "the flight screen" flight_screen; }

into_flight() {
    sleep 0.5  # the title's picture
    press F2 Right Right Left F2
    wait_for_flight
}

launch() {
    xdotool keydown Shift_L
    sleep 0.6
    xdotool keydown Alt_L
    sleep 0.25
    xdotool keyup Alt_L
    press 5
    xdotool keyup Shift_L
}

close_and_replay() {
    "$close_window" "$window" || fail "cannot ask the window to close"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status when its window was closed"
    [ -s "$work/$name.state" ] || fail "no state written on closing"
    grep -q '^frames ' "$work/$name.script" || fail "the recording has no frames: $(cat "$work/$name.script")"

    (cat "$work/$name.script"; echo "state -") | "$game" --headless --script - >"$work/$name.replayed" 2>>"$work/$name.err" ||
        fail "the headless replay failed"
    diff -u "$work/$name.state" "$work/$name.replayed" >"$work/$name.diff" ||
        fail "the headless replay ends in another state:"$'\n'"$(head -n 40 "$work/$name.diff")"$'\n'"recording:"$'\n'"$(cat "$work/$name.script")"

    ASAN_OPTIONS=$window_asan_options "$game" --scale 1 --script "$work/$name.script" --fast --state-on-exit "$work/$name.window-replayed" \
        >/dev/null 2>>"$work/$name.err" </dev/null || fail "the replay in the window failed"
    diff -u "$work/$name.state" "$work/$name.window-replayed" >"$work/$name.diff" ||
        fail "the replay in the window ends in another state:"$'\n'"$(head -n 40 "$work/$name.diff")"
}

# The state a headless replay of the recording reaches just before its line LINE.
state_before() {  # LINE
    (sed "/^$1\$/,\$d" "$work/$name.script"; echo "state -") | "$game" --headless --script - 2>>"$work/$name.err"
}
field() {  # NAME  (from a dump on standard input)
    awk -v f="$1" '$1 == f { print $2 }'
}

# --- 1. A flight, a crash, and back to the snapshot ---------------------------
start_recording crash
into_flight
launch
sleep 0.5
press F9
wait_until 30 "the crash back onto Earth" crashed
press F5 Return
sleep 1
close_and_replay
[ "$(state_before "key F5" | field comModStatus)" != 0 ] || fail "the ship had not crashed before F5"
# The ship falls again from the snapshot, but not within the frames before Enter.
[ "$(state_before "key Enter" | field comModStatus)" = 0 ] || fail "F5 did not bring back the ship before the crash"
[ "$(field flightPhase <"$work/crash.state")" = 1 ] || fail "the ship is not on its way to the Moon"
for line in "hold lshift" "hold alt" "release alt" "key %" "release lshift" "key F9" "key Enter"; do
    grep -qx "$line" "$work/crash.script" || fail "no \"$line\" in the recording"
done

# The recording checks its replay: its last line states the state, and a
# copy with its last frame count one less ends elsewhere, headless and in
# the window, with status 4.
tail -n1 "$work/crash.script" | grep -qE '^expect [0-9a-f]{16} [0-9a-f]+$' || fail "the recording does not end with expect"
awk -v last="$(grep -n '^frames ' "$work/crash.script" | tail -n1 | cut -d: -f1)" \
    'NR == last { $2 = $2 - 1 } { print }' "$work/crash.script" >"$work/crash.tampered"
for host in headless window; do
    options=(--headless)
    [ "$host" = window ] && options=(--fast --scale 1)
    status=0
    ASAN_OPTIONS=$window_asan_options "$game" "${options[@]}" --script "$work/crash.tampered" \
        >/dev/null 2>"$work/crash.tampered.err" </dev/null || status=$?
    [ "$status" -eq 4 ] || fail "the tampered recording ended with status $status in the $host host, not 4: $(cat "$work/crash.tampered.err")"
    grep -q "the replay ends in another state than the recorded run: " "$work/crash.tampered.err" ||
        fail "the tampered recording's replay does not say so: $(cat "$work/crash.tampered.err")"
done

# --- 2. A restart into a second game -----------------------------------------------
start_recording restart
into_flight
launch
sleep 0.5
press F2 y
into_flight
launch
sleep 1
close_and_replay
first=$(state_before "key y" | field launchPad.angle)
[ -n "$first" ] && [ "$first" != "$(field launchPad.angle <"$work/restart.state")" ] ||
    fail "the second game stands on the first game's pad"
[ "$(field flightPhase <"$work/restart.state")" = 1 ] || fail "the second game did not lift off"

echo "window record test: both recordings replay to the state the window left"
