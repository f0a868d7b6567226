# Pieces the window tests share, sourced by them: a virtual X screen of its
# own, and the game's window found and given the keyboard.
# The sourcing script calls begin_window_session first; it may define a
# `fail` of its own in place of the one here.

# Checks the X tools, makes the scratch folder `work`, and arranges that the
# game ($game_pid) and Xvfb are stopped and the folder removed on exit
# (kept, and named, when the test fails or KESTRAVAL_KEEP_WORK is set). HOME
# and the XDG folders point into it.
begin_window_session() {  # TEST_NAME
    for tool in Xvfb xdotool xwd; do
        command -v "$tool" >/dev/null || { echo "$1: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
    done
    session_name=$1
    name=""
    work=$(mktemp -d /tmp/kestraval-window-XXXXXX)
    # The game's sound goes nowhere: a test opens no device of the machine.
    export SDL_AUDIODRIVER=dummy
    # The game's settings, kept flights and pictures go to a home of the test's own.
    mkdir -p "$work/home"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.local/state"
    unset XDG_PICTURES_DIR
    xvfb_pid=""
    game_pid=""
    trap end_window_session EXIT
    trap "exit 1" INT TERM
}

# Fails the test, for the case $name if one is set, with the game's standard
# error of that case ($work/$name.err) beside the message.
fail() {
    echo "$session_name${name:+ ($name)}: $*" >&2
    [ -n "$name" ] && [ -f "$work/$name.err" ] && sed 's/^/  game: /' "$work/$name.err" >&2
    exit 1
}

end_window_session() {
    local status=$?
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    if [ "$status" -ne 0 ] || [ -n "${KESTRAVAL_KEEP_WORK:-}" ]; then
        echo "The test's files are kept in $work" >&2
    else
        rm -rf "$work"
    fi
}

# Starts Xvfb on a display number it picks itself (written to fd 3) and
# points DISPLAY at it.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb gave no display number"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# Sets `window` to the game window of process PID and gives it the focus.
focus_game_window() {  # PID
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$1" --name '^Kestraval$' | head -n1) ||
        fail "no window titled Kestraval appeared"
    xdotool windowfocus --sync "$window" || fail "cannot give the window the keyboard focus"
    sleep 0.5
}

# Under the leak checker, the graphics libraries that SDL loads leave
# allocations that only a full stack walk names (the suppressions then let
# them pass).
window_asan_options="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0"
