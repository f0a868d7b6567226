# The Windows build's window under Wine on a virtual X screen, sourced by
# tests/windows/run (which provides work, wine_game, linux_game, pass and
# fail_check):
#  - the window shows the title: a screenshot (ImageMagick's import), brought
#    back to the screen's 320 x 200 pixels, is the headless host's picture of
#    the title wherever the title's pulse leaves it alone;
#  - F11 fills the screen and gives the window back;
#  - the keys of tests/data/enter_flight.script typed with xdotool take it
#    into a flight, and Shift held fires the engine: the ship stands drawn in
#    the close-up and the status line reads "Proceed to the Moon", pixel for
#    pixel as the headless host draws it;
#  - the flight is recorded (--record); closed, the window writes its state
#    (--state-on-exit), and the recording replays on Linux, headless, to that
#    state, and under Wine in the window (--script --fast) too.

window_checks() {
    local dir="$work/window"
    mkdir -p "$dir"
    for tool in Xvfb xdotool import convert compare; do
        command -v "$tool" >/dev/null || { fail_check "window: $tool is missing"; return; }
    done
    local close_window="$root/${KESTRAVAL_BUILD_DIR:-build}/tests/x_close_window"
    [ -x "$close_window" ] || { fail_check "window: $close_window is missing (the Linux build's tests)"; return; }

    window_references "$dir"
    start_window_xvfb "$dir" || { fail_check "window: Xvfb did not start"; return; }
    # Wine's desktop was made without a display for the headless checks: it
    # starts again, on the virtual screen, with the next program.
    "$wine_server" -k 2>/dev/null || true
    "$wine_server" -w
    local status=0
    window_flight "$dir" "$close_window" || status=1
    stop_window_xvfb
    return $status
}

# The headless host's pictures to compare with: the title at several
# moments of its pulse, and the flight after two seconds of the engine.
window_references() {  # DIR
    local dir=$1
    {
        for i in 1 2 3 4 5 6 7 8; do echo "wait 0.06"; echo "png title$i.png"; done
        cat tests/data/enter_flight.script
        printf 'hold lshift\nframes 36\nrelease lshift\npng flight.png\n'
    } >"$dir/references.script"
    (cd "$dir" && "$linux_game" --headless --script references.script)
    # White where any moment of the pulse differs from the first.
    convert "$dir/title1.png" -fill black -colorize 100 "$dir/pulse.png"
    for i in 2 3 4 5 6 7 8; do
        compare "$dir/title1.png" "$dir/title$i.png" -compose src -highlight-color white -lowlight-color black \
            "$dir/moment.png" || true
        convert "$dir/pulse.png" "$dir/moment.png" -compose lighten -composite "$dir/pulse.png"
    done
}

start_window_xvfb() {  # DIR
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.err" &
    xvfb_pid=$!
    end_window_session_hook=stop_window_xvfb
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -n1 "$1/display")"
}

stop_window_xvfb() {
    [ -n "${game_pid:-}" ] && { kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; game_pid=""; }
    [ -n "${xvfb_pid:-}" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; xvfb_pid=""; }
    unset DISPLAY
}

# The game window's client area from a screenshot of the whole screen.
window_shot() {  # NAME
    import -window root "$dir/screen.png" &&
        convert "$dir/screen.png" -crop "${window_size}+${window_x}+${window_y}" +repage "$dir/$1.png"
}
differing_pixels() {  # A B
    compare -metric AE "$1" "$2" null: 2>&1 >/dev/null || true
}
colour_count() {  # PICTURE GEOMETRY HEX
    convert "$1" -crop "$2" +repage -format %c histogram:info:- | awk -v c="#$3" '$3 == c { n = $1 + 0 } END { print n + 0 }'
}

title_shown() {
    window_shot title || return 1
    # The 320 x 200 title at the whole scale 2 x 2 that fits 640 x 480, between
    # black borders; back to 320 x 200 from pixel centres, with the pulse
    # masked out of both.
    convert "$dir/title.png" -crop 640x400+0+40 +repage -sample '320x200!' \( "$dir/pulse.png" -negate \) \
        -compose multiply -composite "$dir/title-still.png"
    convert "$dir/title1.png" \( "$dir/pulse.png" -negate \) -compose multiply -composite "$dir/reference-still.png"
    [ "$(differing_pixels "$dir/title-still.png" "$dir/reference-still.png")" = 0 ]
}
flight_shown() {
    window_shot flight || return 1
    [ "$(colour_count "$dir/flight.png" 320x1+0+0 555555)" = 320 ]
}
# "Proceed to the Moon", padded over "Ready for liftoff from Earth", in
# row 27 from column 2.
status_line_geometry=224x16+8+416
proceeding() {
    window_shot flight || return 1
    convert "$dir/flight.png" -crop $status_line_geometry +repage "$dir/status.png"
    convert "$dir/flight-reference.png" -crop $status_line_geometry +repage "$dir/status-reference.png"
    [ "$(differing_pixels "$dir/status.png" "$dir/status-reference.png")" = 0 ]
}
window_geometry() {  # WINDOW: "X Y WIDTHxHEIGHT"
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '/^X=/ { x = $2 } /^Y=/ { y = $2 } /^WIDTH=/ { w = $2 } /^HEIGHT=/ { h = $2 } END { print x, y, w "x" h }'
}
window_is_800x600() { [ "$(window_geometry "$window")" = "0 0 800x600" ]; }
window_is_640x480() { [ "$(window_geometry "$window")" = "$window_x $window_y 640x480" ]; }
wait_until() {  # SECONDS CHECK
    local deadline=$((SECONDS + $1))
    until "$2"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.3
    done
}

window_flight() {  # DIR CLOSE_WINDOW
    local dir=$1 close_window=$2
    mv "$dir/flight.png" "$dir/flight-reference.png"
    (cd "$dir" && exec "$windows_game_loader" "$windows_game" --scale 1 --record recorded.script \
        --state-on-exit window.state >game.out 2>game.err </dev/null) &
    game_pid=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestraval$' | head -n1) ||
        { fail_check "window: no window titled Kestraval appeared: $(head -c 300 "$dir/game.err")"; return 1; }
    read -r window_x window_y window_size < <(window_geometry "$window")
    [ "$window_size" = 640x480 ] || { fail_check "window: --scale 1 made a window of $window_size, not 640x480"; return 1; }
    xdotool windowfocus --sync "$window" || { fail_check "window: cannot give the window the keyboard"; return 1; }

    if wait_until 20 title_shown; then
        pass "window: the title shown as the headless host draws it"
    else
        fail_check "window: the title is not shown ($(differing_pixels "$dir/title-still.png" "$dir/reference-still.png") pixels differ)"
    fi

    # F11 belongs to the window: the whole screen and back.
    xdotool key F11
    if wait_until 5 window_is_800x600; then
        xdotool key F11
        if wait_until 5 window_is_640x480; then
            pass "window: F11 fills the screen and gives the window back"
        else
            fail_check "window: a second F11 left the window at $(window_geometry "$window")"
        fi
    else
        fail_check "window: F11 did not fill the 800 x 600 screen: $(window_geometry "$window")"
    fi

    local keys
    keys=$(sed -n 's/^key //p' tests/data/enter_flight.script)
    for key in $keys; do xdotool key "$key"; sleep 0.4; done
    wait_until 20 flight_shown || { fail_check "window: the keys $keys did not lead into a flight"; return 1; }
    xdotool keydown Shift_L
    sleep 2
    xdotool keyup Shift_L
    if wait_until 10 proceeding; then
        pass "window: typed keys led into a flight; Shift fired the engine: \"Proceed to the Moon\""
    else
        fail_check "window: the status line does not read \"Proceed to the Moon\" as the headless host draws it"
    fi
    # The ship in the middle of the close-up: its white and grey as the
    # headless picture has them, give or take its turn.
    local box=40x40+140+102 colour ours theirs ship=yes
    for colour in FFFFFF AAAAAA; do
        ours=$(colour_count "$dir/flight.png" $box $colour)
        theirs=$(colour_count "$dir/flight-reference.png" $box $colour)
        [ "$ours" -ge $((theirs / 2)) ] && [ "$ours" -le $((theirs * 2)) ] || ship="$colour: $ours pixels, not about $theirs"
    done
    if [ "$ship" = yes ]; then pass "window: the ship drawn in the close-up"; else fail_check "window: no ship in the close-up ($ship)"; fi

    # F12 belongs to the window too: a picture of the game's own screen in
    # the user's Pictures folder, and the title says where.
    xdotool key F12
    if wait_until 10 picture_taken; then
        pass "window: F12 saved the screen as $(basename "$(player_file 'Pictures/kestraval-*.png')") ($(identify -format %wx%h "$(player_file 'Pictures/kestraval-*.png')"))"
    else
        fail_check "window: F12 saved no picture of the screen in Pictures: $(head -c 300 "$dir/game.err")"
    fi

    "$close_window" "$window" || { fail_check "window: cannot ask the window to close"; return 1; }
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || { fail_check "window: closed, the game ended with status $status: $(head -c 300 "$dir/game.err")"; return 1; }
    pass "window: closing the window ended the run with status 0"
    window_remembers "$dir"
    window_replays "$dir"
}

# The player's file of NAME (a pattern under the Wine user's folder), if
# there is one.
player_file() {  # NAME
    find -L "$WINEPREFIX/drive_c/users" -path "*/$1" -type f 2>/dev/null | head -n1
}
picture_taken() {
    local picture
    picture=$(player_file 'Pictures/kestraval-*.png')
    [ -n "$picture" ] && [ "$(identify -format %wx%h "$picture" 2>/dev/null)" = 640x480 ] &&
        xdotool search --name '^Kestraval - picture saved to ' >/dev/null
}

# The run kept as a flight in the local application data, as --record wrote
# it, and full screen remembered as the player left it (off again).
window_remembers() {  # DIR
    local dir=$1 flight settings
    flight=$(player_file 'AppData/Local/kestraval/flights/*.script')
    if [ -n "$flight" ] && cmp -s "$flight" "$dir/recorded.script"; then
        pass "window: the run kept in %LOCALAPPDATA%\\kestraval\\flights as --record wrote it"
    else
        fail_check "window: no kept flight as --record wrote it: ${flight:-none}"
    fi
    settings=$(player_file 'AppData/Roaming/kestraval/settings.conf')
    if [ -n "$settings" ] && grep -qx 'fullscreen = no' "$settings"; then
        pass "window: the settings in %APPDATA%\\kestraval remember F11 (full screen off again)"
    else
        fail_check "window: the settings do not remember F11: ${settings:-no settings file}"
    fi
}

window_replays() {  # DIR
    local dir=$1
    [ -s "$dir/window.state" ] && grep -q '^frames ' "$dir/recorded.script" ||
        { fail_check "window: no state or no recording written: $(head -c 300 "$dir/game.err")"; return 1; }
    (cat "$dir/recorded.script"; echo "state -") | "$linux_game" --headless --script - >"$dir/linux.state" 2>"$dir/linux.err" ||
        { fail_check "window: the recording does not replay on Linux: $(head -c 300 "$dir/linux.err")"; return 1; }
    if cmp -s "$dir/window.state" "$dir/linux.state"; then
        pass "window: the flight recorded under Wine replays on Linux to the state the window left"
    else
        fail_check "window: replayed on Linux, the recording ends in another state:"$'\n'"$(diff "$dir/window.state" "$dir/linux.state" | head -n 6)"
    fi
    (cd "$dir" && "$windows_game_loader" "$windows_game" --fullscreen --script recorded.script --fast \
        --state-on-exit window-replayed.state >/dev/null 2>replay.err </dev/null) ||
        { fail_check "window: the recording does not replay in the window: $(head -c 300 "$dir/replay.err")"; return 1; }
    if cmp -s "$dir/window.state" "$dir/window-replayed.state"; then
        pass "window: the recording replays in the window (--script --fast --fullscreen) to the same state"
    else
        fail_check "window: replayed in the window, the recording ends in another state"
    fi
}
