#!/usr/bin/env bash
# The title in the window, whose prompt pulses on every clock tick so that
# the window draws only the rows that changed: each screenshot shows one of
# the pictures a headless run makes of the title's ticks, exactly, and over
# a second at least two of them. F11 without a window manager covers the
# screen and must draw it whole, black round the picture; F11 again brings
# the window back. KESTRAVAL_DRAW_WHOLE=1, every picture drawn whole, shows
# the same.
#
#   window_title_test.sh GAME XWD_SHOWS_PNG XWD_HISTOGRAM
set -euo pipefail

game=$1
shows_png=$2
histogram=$3

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window title test"

# The title's pictures at 30 clock ticks: the prompt in each of its greys.
for i in $(seq 30); do echo "wait 0.06"; echo "png $work/tick$i.png"; done >"$work/ticks.script"
"$game" --headless --script "$work/ticks.script" 2>"$work/ticks.err" || fail "the headless run failed: $(cat "$work/ticks.err")"
ticks=("$work"/tick*.png)

# Where the 320 x 200 title stands on a 1024 x 768 screen: at twice its
# size in the 640 x 480 window, three times full screen.
windowed=(192 184 640 400)
full=(32 84 960 600)
picture=("${windowed[@]}")
shot() { xwd -root -silent >"$work/shot.xwd" || fail "cannot take a screenshot"; }
# The number of the headless picture the screenshot shows, or nothing.
shown_tick() { "$shows_png" "$work/shot.xwd" "${picture[@]}" "${ticks[@]}" >"$work/shows.out" && cat "$work/shows.out"; }
# The screen outside the picture is black.
black_around() {
    local seen x=${picture[0]} y=${picture[1]} x2=$((picture[0] + picture[2])) y2=$((picture[1] + picture[3]))
    for rect in "0 0 1023 $((y - 1))" "0 $y2 1023 767" "0 $y $((x - 1)) $((y2 - 1))" "$x2 $y 1023 $((y2 - 1))"; do
        # shellcheck disable=SC2086
        seen=$("$histogram" "$work/shot.xwd" $rect) || return 1
        [ "$seen" = "000000 $(echo $rect | awk '{ print ($3 - $1 + 1) * ($4 - $2 + 1) }')" ] || return 1
    done
}
# Screenshots over a second each show one of the title's ticks, not always the same.
pulses() {  # WHAT
    local seen=() tick
    for _ in $(seq 8); do
        shot
        tick=$(shown_tick) || fail "$1: the window shows none of the title's pictures: $(head -n 3 "$work/shows.out")"
        seen+=("$tick")
        sleep 0.13
    done
    [ "$(printf '%s\n' "${seen[@]}" | sort -u | wc -l)" -ge 2 ] || fail "$1: the prompt did not pulse: ${seen[*]}"
}
# Waits up to ten seconds for the window to show a tick (a slow build, as
# the sanitizers' is, may take a while to draw its first), with black round
# it when asked.
settles() {  # WHAT [black]
    local deadline=$((SECONDS + 10))
    until shot && shown_tick >/dev/null && { [ "${2:-}" != black ] || black_around; }; do
        kill -0 "$game_pid" 2>/dev/null || fail "$1: the game ended"
        [ "$SECONDS" -lt "$deadline" ] || fail "$1: no title shown in time: $(head -n 3 "$work/shows.out")"
        sleep 0.2
    done
}

for whole in no yes; do
    start_xvfb 1024x768
    if [ $whole = yes ]; then export KESTRAVAL_DRAW_WHOLE=1; fi
    start_game "title-whole-$whole" --scale 1
    picture=("${windowed[@]}")
    settles "windowed"
    pulses "windowed"
    xdotool key F11
    picture=("${full[@]}")
    settles "full screen" black
    pulses "full screen"
    xdotool key F11
    picture=("${windowed[@]}")
    settles "back from full screen"
    pulses "back from full screen"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    kill "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
    unset KESTRAVAL_DRAW_WHOLE
done

echo "window title test: the pulsing title drawn row by row, full screen and back"
