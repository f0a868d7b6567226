#!/usr/bin/env bash
# Plays scripts in two builds of the game, the normal one and one built with
# KESTRAVAL_SHORTCUTS=OFF, with a picture after every `frames` and `wait`,
# and checks that every picture is the same, byte for byte: the display's
# shortcuts change nothing of what is drawn.
# Usage: tests/shortcut_free_test.sh NORMAL_BINARY SHORTCUT_FREE_BINARY [SCRIPT...]
# Every committed mission, the flight of the README's pictures and a run
# through every page are played besides the scripts given; a script named
# *.flight.script is played after the keys into the flight, and a first line
# "# --clock SECONDS" sets the clock it starts at.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 NORMAL_BINARY SHORTCUT_FREE_BINARY [SCRIPT...]" >&2; exit 2; }
normal=$(realpath "$1") bare=$(realpath "$2")
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/kestraval-shortcuts-XXXXXX")
trap 'status=$?; if [ $status -eq 0 ]; then rm -rf "$work"; else echo "The test'"'"'s files are kept in $work" >&2; fi' EXIT

prefix=tests/data/enter_flight.script
# The script with a picture after every line that lets the game run.
with_pictures() {  # SCRIPT [PREFIX]
    cat ${2:+"$2"} "$1" | awk '{ print } /^[ \t]*(frames|wait)([ \t]|$)/ { printf "png %08d.png\n", ++n }'
}

status=0
check() {  # NAME SCRIPT [PREFIX]
    local name=$1 dir="$work/$1"
    mkdir -p "$dir/normal" "$dir/bare"
    with_pictures "$2" "${3:-}" >"$dir/script"
    local clock
    clock=$(sed -n '1s/^# --clock \([0-9.]*\).*/\1/p' "$2")
    local run=(--headless --script ../script ${clock:+--clock "$clock"})
    (cd "$dir/normal" && "$normal" "${run[@]}" >/dev/null 2>&1) || { echo "FAIL $name: the normal build stopped with status $?"; status=1; return; }
    (cd "$dir/bare" && "$bare" "${run[@]}" >/dev/null 2>&1) || { echo "FAIL $name: the shortcut-free build stopped with status $?"; status=1; return; }
    local count=0 differ=0
    for picture in "$dir"/normal/*.png; do
        count=$((count + 1))
        cmp -s "$picture" "$dir/bare/$(basename "$picture")" || { differ=$((differ + 1)); [ $differ -le 3 ] && echo "     $name: $(basename "$picture") differs"; }
    done
    [ "$(ls "$dir/bare" | wc -l)" -eq "$count" ] || { echo "FAIL $name: the builds wrote different numbers of pictures"; status=1; return; }
    if [ $differ -eq 0 ] && [ $count -gt 0 ]; then
        echo "ok   $name: $count pictures the same"
        rm -rf "$dir"
    else
        echo "FAIL $name: $differ of $count pictures differ"
        status=1
    fi
}

for mission in tests/missions/*.script; do check "mission-$(basename "$mission" .script)" "$mission" "$prefix"; done
check readme-flight docs/flight.script "$prefix"
check every-page tests/data/every_page.script
for script in "$@"; do
    case "$script" in
    *.flight.script) check "$(basename "$script" .flight.script)" "$script" "$prefix" ;;
    *) check "$(basename "$script" .script)" "$script" ;;
    esac
done
exit $status
