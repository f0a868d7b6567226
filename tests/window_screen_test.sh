#!/usr/bin/env bash
# The window on screens of their own size, through screenshots:
#
#  1. on a 1024 x 768 screen without a window manager, --scale 8 opens a
#     640 x 480 window and says why; F11 makes it cover the screen with the
#     picture centred at a whole-number scale, and F11 again brings the
#     window back; --fullscreen starts as F11 makes it;
#  2. the same with a window manager (openbox), with `scaling = sharp` in
#     the settings: full screen fills the screen's 4:3 area;
#  3. a replay that waits for a key it never gets ends with status 3 after
#     a few seconds, saying so in the title and on standard error.
#
#   window_screen_test.sh GAME XWD_HISTOGRAM ENTER_FLIGHT_SCRIPT
set -euo pipefail

game=$1
histogram=$2
enter_flight=$3

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window screen test"
command -v openbox >/dev/null || { echo "window screen test: openbox is missing (scripts/setup installs it)" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "window screen test: xwininfo is missing (scripts/setup installs it)" >&2; exit 1; }

name=""
fail() {
    echo "window screen test${name:+ ($name)}: $*" >&2
    [ -n "$name" ] && [ -f "$work/$name.err" ] && sed 's/^/  game: /' "$work/$name.err" >&2
    exit 1
}

manager_pid=""
stop_x() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
    if [ -n "$manager_pid" ]; then kill "$manager_pid" 2>/dev/null || true; wait "$manager_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    game_pid="" manager_pid="" xvfb_pid=""
    rm -f "$work/display"
}
trap 'status=$?; stop_x; (exit $status); end_window_session' EXIT

# A flight that goes on until the game is stopped.
{ cat "$enter_flight"; echo "frames 1000000"; } >"$work/flight.script"

# The window's place and size: "X Y WIDTH HEIGHT".
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}

shot() { xwd -root -silent >"$work/shot.xwd" || fail "cannot take a screenshot"; }
# The rectangle is all of one colour.
all_of() {  # X1 Y1 X2 Y2 RRGGBB
    local seen
    seen=$("$histogram" "$work/shot.xwd" "$1" "$2" "$3" "$4") || return 1
    [ "$(echo "$seen" | wc -l)" -eq 1 ] && [ "${seen%% *}" = "$5" ]
}
grey=555555
# The flight screen's frame drawn in the rectangle X Y WIDTH HEIGHT of the
# screen: its top, left, right and bottom lines grey to the corners (less
# MARGIN pixels where a smooth scale may blend), and black just outside
# unless the window manager's border stands there.
frame_at() {  # X Y WIDTH HEIGHT MARGIN BLACK_OUTSIDE
    local x=$1 y=$2 right=$(($1 + $3 - 1)) bottom=$(($2 + $4 - 1)) m=$5
    all_of "$x" "$y" $((x + $3 / 2 - 1 - m)) "$y" $grey &&
        all_of "$x" "$y" "$x" $((y + $4 / 2 - m)) $grey &&
        all_of "$right" "$y" "$right" $((y + $4 / 2 - m)) $grey &&
        all_of "$x" "$bottom" "$right" "$bottom" $grey || return 1
    [ "$6" = yes ] || return 0
    { [ "$x" -eq 0 ] || all_of $((x - 1)) "$y" $((x - 1)) "$bottom" 000000; } &&
    { [ "$y" -eq 0 ] || all_of "$x" $((y - 1)) "$right" $((y - 1)) 000000; }
}
# Waits up to 15 seconds for the window to stand at X Y WIDTH HEIGHT with
# the frame in the rectangle PX PY PWIDTH PHEIGHT.
expect() {  # WHAT "X Y WIDTH HEIGHT" PX PY PWIDTH PHEIGHT MARGIN BLACK_OUTSIDE
    local what=$1 place=$2 deadline=$((SECONDS + 15))
    shift 2
    until [ "$(geometry)" = "$place" ] && shot && frame_at "$@"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: the window stands at $(geometry), not $place, or the picture is not at $*"
        sleep 0.2
    done
}
press_f11() { xdotool key F11; }

# --- 1. No window manager: the scale limit and full screen by hand -------------
start_xvfb 1024x768
start_game toolarge --scale 8 --script "$work/flight.script"
expect "--scale 8 on 1024 x 768" "192 144 640 480" 192 144 640 480 0 yes
grep -qx -- "kestraval: --scale 8 does not fit the desktop's usable 1024 x 768; using --scale 1" "$work/toolarge.err" ||
    fail "no note that --scale 8 was reduced"
press_f11
expect "full screen without a window manager" "0 0 1024 768" 192 144 640 480 0 yes
press_f11
expect "back from full screen without a window manager" "192 144 640 480" 192 144 640 480 0 yes
kill "$game_pid"
wait "$game_pid" || true
start_game fullstart --fullscreen --scale 1 --script "$work/flight.script"
expect "--fullscreen without a window manager" "0 0 1024 768" 192 144 640 480 0 yes
press_f11
expect "out of --fullscreen without a window manager" "192 144 640 480" 192 144 640 480 0 yes
stop_x

# --- 2. A window manager: full screen, sharply scaled ----------------------------
start_xvfb 1024x768
openbox --sm-disable >"$work/openbox.out" 2>&1 &
manager_pid=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
mkdir -p "$XDG_CONFIG_HOME/kestraval"
echo "scaling = sharp" >"$XDG_CONFIG_HOME/kestraval/settings.conf"
start_game sharp --scale 1 --script "$work/flight.script"
windowed=$(geometry)
read -r wx wy ww wh <<<"$windowed"
[ "$ww $wh" = "640 480" ] || fail "the window is $ww x $wh, not 640 x 480"
expect "a managed window at scale 1" "$windowed" "$wx" "$wy" 640 480 0 no
press_f11
# 1024 x 768 from 640 x 480: each pixel 1.6 window pixels, blended at most
# one pixel either side of its edges.
expect "full screen with a window manager" "0 0 1024 768" 0 0 1024 768 2 yes
press_f11
expect "back from full screen with a window manager" "$windowed" "$wx" "$wy" 640 480 0 no
stop_x

# --- 3. A replay that stalls on a page ------------------------------------------
start_xvfb 640x480
name=stall
printf '# The title waits for F2, which never comes.\nframes 1\n' >"$work/stall.script"
started=$SECONDS
ASAN_OPTIONS=$window_asan_options "$game" --script "$work/stall.script" >"$work/stall.out" 2>"$work/stall.err" </dev/null &
game_pid=$!
titled=""
while kill -0 "$game_pid" 2>/dev/null; do
    [ $((SECONDS - started)) -lt 20 ] || fail "the stalled replay did not end within 20 seconds"
    xdotool search --name 'stalled' >/dev/null 2>&1 && titled=yes
    sleep 0.2
done
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 3 ] || fail "the stalled replay ended with status $status, not 3"
grep -qx "$work/stall.script:2: no flight frame began within 5 real seconds (the game is waiting for a key)" "$work/stall.err" ||
    fail "no message that the replay stalled"
[ -n "$titled" ] || fail "the window's title never said that the replay stalled"

echo "window screen test: the window fits the screen, full screen with and without a window manager, stalls end"
