# A Wine prefix of the test's own in its scratch folder, sourced by
# tests/windows/run: `begin_wine_session` makes the folder `work` and the
# prefix, and on exit stops that prefix's Wine server and removes the folder
# (kept, and named, when a check failed or KESTRAVAL_KEEP_WORK is set).
# `wine_game ARGS...` runs the Windows build.

wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver64

begin_wine_session() {
    [ -x "$wine_loader" ] || { echo "windows: $wine_loader is missing (the wine64 package)" >&2; exit 1; }
    work=$(mktemp -d /tmp/kestraval-windows-XXXXXX)
    # A home of the test's own: Wine links the prefix's Pictures and the
    # like to the home's folders, and the game's files must stay in here.
    mkdir -p "$work/home"
    export HOME="$work/home" WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY
    trap end_wine_session EXIT
    trap "exit 1" INT TERM
    local started=$SECONDS
    "$wine_loader" wineboot --init >/dev/null 2>&1 || true
    "$wine_server" -w
    echo "windows: a fresh Wine prefix took $((SECONDS - started)) s"
}

end_wine_session() {
    local status=$?
    [ -z "${end_window_session_hook:-}" ] || "$end_window_session_hook"
    "$wine_server" -k 2>/dev/null || true
    if [ -n "${KESTRAVAL_KEEP_WORK:-}" ] || [ "$status" -ne 0 ]; then
        echo "windows: the scratch folder is kept: $work"
    else
        rm -rf "$work"
    fi
}

windows_game_loader=$wine_loader
wine_game() { "$wine_loader" "$windows_game" "$@"; }
