#!/usr/bin/env bash
# The window's own comforts on a virtual X screen, in a home of the test's own:
#  1. the settings file: a bad line warned about and left alone until F11
#     changes a setting, then written whole;
#  2. F12 in a flight writes the very picture a headless replay's `png`
#     writes of the same moment, and a second one beside it; an unwritable
#     pictures folder gets a message and the game goes on;
#  3. every run kept as a flight; closed mid-flight and continued, the game
#     is handed over in the state the first run left, and the continued
#     flight's recording replays from its start to the state it ended in.
#
#   window_comfort_test.sh GAME X_CLOSE_WINDOW
set -euo pipefail

game=$1
close_window=$2

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window comfort test"

name=""
fail() {
    echo "window comfort test${name:+ ($name)}: $*" >&2
    [ -n "$name" ] && [ -f "$work/$name.err" ] && sed 's/^/  game: /' "$work/$name.err" >&2
    exit 1
}

start_xvfb

settings="$XDG_CONFIG_HOME/kestraval/settings.conf"
flights="$XDG_STATE_HOME/kestraval/flights"
pictures="$HOME/Pictures"

start_game() {  # NAME OPTION...
    name=$1
    shift
    ASAN_OPTIONS=$window_asan_options "$game" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
    game_pid=$!
    focus_game_window "$game_pid"
}
press() {  # KEY...
    for key in "$@"; do xdotool key "$key"; sleep 0.3; done
}
close_game() {
    "$close_window" "$window" || fail "cannot ask the window to close"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "the game ended with status $status when its window was closed"
}
into_flight() {
    sleep 0.5
    press F2 Right Right Left F2
    sleep 1
}
launch() {
    xdotool keydown Shift_L
    sleep 0.6
    xdotool keyup Shift_L
}
# Waits up to five seconds for the check to pass.
eventually() {  # CHECK...
    for _ in $(seq 50); do "$@" && return 0; sleep 0.1; done
    return 1
}
# The state a headless run of the script reaches at its end.
replayed_state() {  # SCRIPT
    (cat "$1"; echo "state -") | "$game" --headless --script - 2>>"$work/$name.err"
}

# --- 1. Settings --------------------------------------------------------------------
mkdir -p "$(dirname "$settings")"
printf 'scale = 1\nloudness = 11\n' >"$settings"
cp "$settings" "$work/settings.before"
start_game settings
sleep 0.5
[ "$(grep -c "settings.conf: line 2: 'loudness' is not a setting" "$work/settings.err")" -eq 1 ] ||
    fail "no one warning naming the bad line: $(cat "$work/settings.err")"
cmp -s "$settings" "$work/settings.before" || fail "the settings file was rewritten though nothing changed"
press F11
eventually grep -qx 'fullscreen = yes' "$settings" || fail "F11 was not remembered: $(cat "$settings")"
grep -qx 'scale = 1' "$settings" || fail "the scale was not kept: $(cat "$settings")"
! grep -q loudness "$settings" || fail "the rewritten file still has the bad line"
ls -A "$(dirname "$settings")" | grep -qv '^settings.conf$' && fail "a temporary file was left beside the settings"
press F11
eventually grep -qx 'fullscreen = no' "$settings" || fail "the second F11 was not remembered"
close_game

# --- 2. F12 ------------------------------------------------------------------------------
start_game picture --scale 1 --record "$work/picture.script"
into_flight
launch
sleep 0.5
press F2   # the question stops the flight: the screen stands still while it waits
sleep 0.5
press F12
sleep 0.3
title=$(xdotool getwindowname "$window")
[[ $title == "Kestraval - picture saved to $pictures/kestraval-"* ]] || fail "the title does not say where: $title"
press F12
sleep 0.5
mapfile -t shots < <(ls "$pictures")
[ "${#shots[@]}" -eq 2 ] || fail "two F12 gave ${#shots[@]} pictures: ${shots[*]}"
[[ ${shots[0]} =~ ^kestraval-[0-9]{8}-[0-9]{6}(-2)?\.png$ ]] || fail "a picture is named ${shots[0]}"
grep -q "picture saved to $pictures/${shots[0]}" "$work/picture.err" || fail "standard error does not say where"
cmp -s "$pictures/${shots[0]}" "$pictures/${shots[1]}" || fail "two pictures of the standing screen differ"
sleep 3
[ "$(xdotool getwindowname "$window")" = Kestraval ] || fail "the title kept its message"
# The pictures folder, as xdg-user-dir names it, below a plain file: it cannot be made.
: >"$HOME/plain-file"
echo 'XDG_PICTURES_DIR="$HOME/plain-file/Pictures"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
press F12
sleep 0.5
rm "$XDG_CONFIG_HOME/user-dirs.dirs"
grep -q "cannot save a picture" "$work/picture.err" || fail "an unwritable folder gave no message"
kill -0 "$game_pid" || fail "the game ended after a picture could not be saved"
close_game
(cat "$work/picture.script"; echo "wait 0.5"; echo "png $work/replayed.png") |
    "$game" --headless --script - 2>>"$work/picture.err" || fail "the headless replay failed"
cmp -s "$pictures/${shots[0]}" "$work/replayed.png" || fail "the F12 picture differs from the headless replay's"

# --- 3. Kept flights and --continue ------------------------------------------------
mapfile -t kept < <(ls "$flights")
[ "${#kept[@]}" -eq 2 ] || fail "two runs kept ${#kept[@]} flights: ${kept[*]}"
cmp -s "$flights/${kept[1]}" "$work/picture.script" || fail "the kept flight differs from the --record of the run"

# Closed while the restart question waits; continued, the game is handed over
# at that very frame and asks again, and closed at once it leaves the same state.
start_game first --scale 1 --state-on-exit "$work/first.state"
into_flight
launch
press Alt_L 4
press F2
close_game
start_game handed --continue --scale 1 --state-on-exit "$work/handed.state"
sleep 1
close_game
diff -u "$work/first.state" "$work/handed.state" >"$work/handed.diff" ||
    fail "the state at the hand-over is not the one the first run left:"$'\n'"$(head -n 20 "$work/handed.diff")"
mapfile -t kept < <(ls "$flights")
[ "${#kept[@]}" -eq 4 ] || fail "four runs kept ${#kept[@]} flights"
first_flight="$flights/${kept[2]}"
handed_flight="$flights/${kept[3]}"
head -c "$(stat -c %s "$first_flight")" "$handed_flight" | cmp -s - "$first_flight" ||
    fail "the continued flight does not begin with the flight it went on from"

# Continued from a file named, and flown on: no to the question, the engine, a turn.
start_game flown --continue "$first_flight" --scale 1 --state-on-exit "$work/flown.state"
sleep 1
press n
launch
press Control_L 7
sleep 0.5
close_game
mapfile -t kept < <(ls "$flights")
flown_flight="$flights/${kept[4]}"
head -c "$(stat -c %s "$first_flight")" "$flown_flight" | cmp -s - "$first_flight" ||
    fail "the flight continued from a file does not begin with that file"
replayed_state "$flown_flight" >"$work/flown.replayed" || fail "the continued flight does not replay headless"
diff -u "$work/flown.state" "$work/flown.replayed" >"$work/flown.diff" ||
    fail "the continued flight replays to another state:"$'\n'"$(head -n 20 "$work/flown.diff")"
cmp -s "$work/flown.state" "$work/first.state" && fail "the continued flight did not fly on"

echo "window comfort test: settings, pictures, kept flights and continued flights as they should be"
