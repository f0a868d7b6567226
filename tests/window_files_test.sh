#!/usr/bin/env bash
# The window's files when they cannot be written, on a virtual X screen:
#
#  1. --record into a FIFO that no one reads (standing in for a device that
#     takes nothing): the failure shows at the first key, on standard error
#     and in the window's title; the game goes on into the flight; closing
#     the window ends it with status 1, and the FIFO is still there. Keys
#     typed into the full type-ahead queue on the way are told of once per
#     run of lost keys.
#  2. --state-on-exit over an older file, with a file-size limit the state
#     does not fit in: status 1, the older file whole, nothing else left.
#
#   window_files_test.sh GAME XWD_HISTOGRAM X_CLOSE_WINDOW ENTER_FLIGHT_SCRIPT
set -euo pipefail

game=$1
histogram=$2
close_window=$3
enter_flight=$4

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window files test"

start_xvfb

flight_screen() {
    xwd -root -silent >"$work/shot.xwd" || fail "cannot take a screenshot"
    "$histogram" "$work/shot.xwd" 0 0 319 0 | grep -qx '555555 320'
}

# --- 1. A recording that cannot be written --------------------------------------
name=fifo
mkdir "$work/fifo"
mkfifo "$work/fifo/device"
ASAN_OPTIONS=$window_asan_options "$game" --scale 1 --record "$work/fifo/device" \
    >"$work/fifo.out" 2>"$work/fifo.err" </dev/null &
game_pid=$!
focus_game_window "$game_pid"
[ "$(xdotool getwindowname "$window")" = Kestraval ] || fail "the title tells of trouble before any key"
sleep 0.5
xdotool key F2
expected="cannot write $work/fifo/device: No such device or address; the recording stops here"
title=""
for _ in $(seq 50); do
    title=$(xdotool getwindowname "$window")
    [ "$title" != Kestraval ] && break
    sleep 0.1
done
[ "$title" = "Kestraval: $expected" ] || fail "the title reads \"$title\""
xdotool key F2
for _ in $(seq 75); do flight_screen && break; sleep 0.2; done
flight_screen || fail "the game did not go on into the flight"
# 80 keys at once into the queue of 16, which a frame reads one at a time.
xdotool type --delay 0 "$(printf 't%.0s' $(seq 80))"
sleep 1
"$close_window" "$window" || fail "cannot ask the window to close"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 1 ] || fail "the run ended with status $status, not 1"
[ "$(head -n1 "$work/fifo.err")" = "kestraval: $expected" ] || fail "the recording's failure is not told first"
# The rest tells of the lost keys, a line for each run of them.
tail -n +2 "$work/fifo.err" | grep -vxE 'kestraval: type-ahead queue full \(15 keys\): [0-9]+ keys? lost' &&
    fail "standard error holds more than the lost keys"
lost=$(tail -n +2 "$work/fifo.err" | awk '{ n += $(NF - 2) } END { print n + 0 }')
lines=$(tail -n +2 "$work/fifo.err" | wc -l)
[ "$lines" -ge 1 ] && [ "$lines" -lt "$lost" ] || fail "$lost lost keys told in $lines lines"
[ -p "$work/fifo/device" ] && [ "$(ls -A "$work/fifo")" = device ] || fail "the FIFO is not left as it was"

# --- 2. The state at the end beyond a file-size limit ------------------------------
name=limit
mkdir "$work/limit"
printf 'an older state, kept whole\n' >"$work/limit/old.state"
cp "$work/limit/old.state" "$work/old.copy"
status=0
(
    ulimit -f 4  # 4 KB; the state is larger
    trap '' XFSZ
    exec env ASAN_OPTIONS="$window_asan_options" "$game" --scale 1 --script "$enter_flight" --fast \
        --state-on-exit "$work/limit/old.state"
) >"$work/limit.out" 2>"$work/limit.err" </dev/null || status=$?
[ "$status" -eq 1 ] || fail "the run ended with status $status, not 1"
grep -qx "kestraval: cannot write $work/limit/old.state: File too large" "$work/limit.err" ||
    fail "standard error does not name the file and the reason"
cmp -s "$work/limit/old.state" "$work/old.copy" || fail "the older state was changed"
[ "$(ls -A "$work/limit")" = old.state ] || fail "more is left in the folder: $(ls -A "$work/limit")"

echo "window files test: the failures are told at once and leave every file as it was"
