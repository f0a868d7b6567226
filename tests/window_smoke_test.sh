#!/usr/bin/env bash
# Plays the game in its real window on a virtual X screen: types the keys
# that lead into a flight, holds Shift to fire the engine, takes a
# screenshot and checks that the flight screen is shown. Also checks that
# the game without any display says so and points at --headless.
#
#   window_smoke_test.sh GAME XWD_HISTOGRAM ENTER_FLIGHT_SCRIPT
set -euo pipefail

game=$1
histogram=$2
enter_flight=$3

. "$(dirname "$0")/xvfb_session.sh"
begin_window_session "window smoke test"

fail() {
    echo "window smoke test: $*" >&2
    [ -f "$work/game.err" ] && sed 's/^/  game: /' "$work/game.err" >&2
    exit 1
}

# --- Without a display --------------------------------------------------------
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$game" >"$work/nodisplay.out" 2>"$work/nodisplay.err" </dev/null || status=$?
[ "$status" -eq 1 ] || fail "without a display the game ended with status $status, not 1"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] || fail "without a display the message is not one line: $(cat "$work/nodisplay.err")"
grep -q -- "--headless" "$work/nodisplay.err" || fail "without a display the message does not point at --headless"

# --- A virtual screen of exactly one window at scale 1 -------------------------
start_xvfb

ASAN_OPTIONS=$window_asan_options "$game" --scale 1 >"$work/game.out" 2>"$work/game.err" </dev/null &
game_pid=$!
focus_game_window "$game_pid"

# --- The keys into a flight, as the headless tests type them --------------------
xdotool_key() {
    case "$1" in
        Esc) echo Escape ;;
        Enter) echo Return ;;
        Backspace) echo BackSpace ;;
        Space) echo space ;;
        Hash) echo numbersign ;;
        F[0-9]* | Left | Right | Up | Down | Tab | [a-zA-Z0-9]) echo "$1" ;;
        *) fail "the key $1 of $enter_flight has no X name here" ;;
    esac
}
xdotool_modifier() {
    case "$1" in
        lshift) echo Shift_L ;;
        rshift) echo Shift_R ;;
        ctrl) echo Control_L ;;
        alt) echo Alt_L ;;
        *) fail "the modifier $1 of $enter_flight has no X name here" ;;
    esac
}
while read -r verb args; do
    case "$verb" in
        "" | "#"*) continue ;;
        key) for name in $args; do xdotool key "$(xdotool_key "$name")"; sleep 0.3; done ;;
        hold) for name in $args; do xdotool keydown "$(xdotool_modifier "$name")"; done ;;
        release) for name in $args; do xdotool keyup "$(xdotool_modifier "$name")"; done ;;
        wait) sleep "$args" ;;
        *) fail "$enter_flight: the window smoke test cannot follow \"$verb\"" ;;
    esac
done <"$enter_flight"

# --- Look, fire the engine and look again -------------------------------------------
# Colours of a rectangle of the screenshot $shot, corners included:
# "RRGGBB count" lines.
shot=ready
colours() { "$histogram" "$work/$shot.xwd" "$@"; }
count_of() {  # X1 Y1 X2 Y2 RRGGBB
    colours "$1" "$2" "$3" "$4" | awk -v c="$5" '$1 == c { n = $2 } END { print n + 0 }'
}
take() {  # NAME
    shot=$1
    xwd -root -silent >"$work/$shot.xwd" || fail "cannot take the screenshot"
}
grey=555555
white=FFFFFF
# Row 27 from column 21 (x 160..231): "Ready for liftoff from Earth" has text
# there; "Proceed to the Moon", padded with spaces, has none.
ready_text() { [ "$(count_of 160 416 231 431 $white)" -gt 0 ]; }
flight_frame() { [ "$(count_of 0 0 319 0 $grey)" -eq 320 ]; }
ready_on_earth() { flight_frame && ready_text; }
engine_fired() { ! ready_text; }
# Waits up to SECONDS for the screenshot NAME to pass the CHECK.
wait_for() {  # SECONDS NAME CHECK...
    local deadline=$((SECONDS + $1)) name=$2
    shift 2
    until take "$name" && "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
        sleep 0.2
    done
}

wait_for 15 ready ready_on_earth ||
    fail "no flight screen reading \"Ready for liftoff from Earth\" after the keys of $enter_flight"
xdotool keydown Shift_L
wait_for 10 flight engine_fired || true  # judged below
xdotool keyup Shift_L
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the flight"

only_colour() {  # X1 Y1 X2 Y2 RRGGBB WHAT
    local seen
    seen=$(colours "$1" "$2" "$3" "$4")
    [ "$(echo "$seen" | wc -l)" -eq 1 ] && [ "${seen%% *}" = "$5" ] || fail "$6 is not all $5: $(echo "$seen" | tr '\n' ' ')"
}

only_colour 0 0 319 0 $grey "the top of the close-up viewscreen's frame"
only_colour 0 0 0 243 $grey "the left of the close-up viewscreen's frame"
only_colour 321 0 639 0 $grey "the top of the zoom viewscreen's frame"
only_colour 639 0 639 243 $grey "the right of the zoom viewscreen's frame"
only_colour 0 249 639 249 $grey "the top of the lower viewscreen's frame"
only_colour 0 479 639 479 $grey "the bottom of the lower viewscreen's frame"
only_colour 320 0 320 240 000000 "the gap between the upper viewscreens"

# The status line (row 27 from column 2) is white text on black. With the
# engine fired the ship has left the pad: the shorter "Proceed to the Moon"
# stands there, padded with spaces over what "Ready for liftoff from Earth"
# printed in columns 21 to 28.
status_line=$(colours 8 416 159 431)
[ "$(echo "$status_line" | awk '$1 != "000000" && $1 != "'$white'"' | wc -l)" -eq 0 ] ||
    fail "the status line is not white on black: $(echo "$status_line" | tr '\n' ' ')"
[ "$(count_of 8 416 159 431 $white)" -gt 150 ] || fail "no status line text in row 27"
engine_fired ||
    fail "the status line still reads \"Ready for liftoff from Earth\": holding Shift did not fire the engine"

echo "window smoke test: flight screen shown in the window"
