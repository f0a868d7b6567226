#!/usr/bin/env bash
# Installs the game into a fresh prefix, as a player would, and checks what
# the desktop gets: the binary, which plays a headless script; the menu entry,
# which desktop-file-validate accepts; the icon at each size; and the manual
# page, which man renders without a warning and whose options are those that
# --help prints; and the software centres' entry, which appstreamcli accepts.
# Then checks that the cpack tarball holds the same files.
#
# usage: install_test.sh BUILD_DIR VERSION ENTER_FLIGHT_SCRIPT
set -euo pipefail
build="$1" version="$2" enter_flight="$3"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

icon_sizes=(32 64 128 256)
metainfo=share/metainfo/org.example.kestraval.metainfo.xml
files=(bin/kestraval share/applications/kestraval.desktop share/man/man6/kestraval.6 "$metainfo")
for size in "${icon_sizes[@]}"; do files+=("share/icons/hicolor/${size}x${size}/apps/kestraval.png"); done
for file in "${files[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/kestraval" ] || fail "bin/kestraval cannot be run"

# Each icon is a PNG of its size: the width and height of the IHDR chunk.
for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kestraval.png"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  dimensions="$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' \n' ' ')"
  expected=" 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256)) "
  [ "$dimensions" = "$expected" ] || fail "$icon is not $size x $size:$dimensions"
done

desktop-file-validate "$prefix/share/applications/kestraval.desktop" || fail "desktop-file-validate refuses the entry"
grep -qx 'Categories=.*Game;.*' "$prefix/share/applications/kestraval.desktop" || fail "the entry is not in the Game category"

appstreamcli validate --no-net --no-color "$prefix/$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli refuses the entry:"$'\n'"$(cat "$work/appstream.log")"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$prefix/$metainfo" ||
  fail "the entry's release is not $version with its date"
grep -q '<launchable type="desktop-id">kestraval.desktop</launchable>' "$prefix/$metainfo" ||
  fail "the entry does not name the menu entry"

page="$prefix/share/man/man6/kestraval.6"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man warns about the page: $warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q 'FLIGHT KEYS' || fail "man does not render the page"

# The options with their values, in order, as --help lists them ...
help_options="$("$prefix/bin/kestraval" --help | awk '/^  --/ { print $1 ($2 ~ /^[A-Z]+$/ ? " " $2 : "") }')"
# ... and as the page's OPTIONS section does (".BI \-\-scale " N"").
page_options="$(awk '/^\.SH/ { inside = ($2 == "OPTIONS") } inside && tagged { print } { tagged = inside && /^\.TP/ }' "$page" |
  sed -e 's/^\.BI* //' -e 's/\\-/-/g' -e 's/"//g' -e 's/  */ /g')"
[ -n "$help_options" ] || fail "--help lists no options"
[ "$help_options" = "$page_options" ] ||
  fail "the page's options differ from --help's:"$'\n'"$(diff <(echo "$help_options") <(echo "$page_options"))"

[ "$("$prefix/bin/kestraval" --version)" = "kestraval $version" ] || fail "--version does not print $version"

# The installed game plays a script: into the flight, one frame on the pad.
dump="$( (cat "$enter_flight"; printf 'frames 1\nstate -\nquit\n') | (cd "$work" && "$prefix/bin/kestraval" --headless --script -))" ||
  fail "the installed binary does not run a headless script"
grep -qx 'flightPhase 0' <<<"$dump" || fail "the headless run did not reach the flight on the pad"

# The tarball bundles the same files under one folder.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null || fail "cpack fails"
tarball="$(ls "$work"/package/kestraval-"$version"-*.tar.gz)"
listing="$(tar -tzf "$tarball")"
for file in "${files[@]}"; do
  grep -q "^kestraval-$version-[^/]*/$file\$" <<<"$listing" || fail "the tarball lacks $file"
done
echo "install_test: all installed and checked in $prefix"
