#!/usr/bin/env bash
# Installs the Debian package with apt, as a player would, and checks it:
# lintian finds no error in it, its dependencies are the binary's libraries,
# the installed game flies a short headless flight, `man 6 kestraval` shows
# its page, and the menu entry and the software centres' entry pass their
# validators. Then purges it, with whatever apt brought in for it, and checks
# that none of its files is left.
#
#   tests/package_test.sh [PACKAGE.deb]    (default: made by scripts/package)
#
# Needs root, for apt (CI runs it). Where kestraval is installed already, it
# refuses to run rather than remove what is there (status 77).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
fail() {
  echo "package_test: $*" >&2
  exit 1
}
refuse() {
  echo "package_test: $*; not run" >&2
  exit 77
}

[ "$(id -u)" -eq 0 ] || refuse "installing a package needs root"
known="$(dpkg-query -W -f='${db:Status-Status} ${Version}' kestraval 2>/dev/null || true)"
case "$known" in
  "" | not-installed*) ;;
  *) refuse "kestraval is on this machine already ($known), and the test would purge it" ;;
esac

work="$(mktemp -d)"
installed=0
new_packages=()
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300)
clean_up() {
  if [ $installed = 1 ]; then
    "${apt[@]}" purge kestraval "${new_packages[@]}" >"$work/purge.log" 2>&1 ||
      { cat "$work/purge.log" >&2; echo "package_test: could not purge kestraval again" >&2; }
  fi
  rm -rf "$work"
}
trap clean_up EXIT
# apt reads a local package as its own user, _apt.
chmod 755 "$work"

if [ $# -gt 0 ]; then
  deb="$work/$(basename "$1")"
  cp "$1" "$deb"
else
  scripts/package "$work" >"$work/package.log" 2>&1 || { cat "$work/package.log" >&2; fail "scripts/package fails"; }
  deb="$(ls "$work"/kestraval_*.deb)"
fi
version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "kestraval_${version}_amd64.deb" ] || fail "the package is named $(basename "$deb")"

# No errors; the warnings and notes are shown.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian finds errors in the package"; }
grep -v 'running with root privileges' "$work/lintian.log" || true
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2-2.0-0 libstdc++6 libc6; do
  [[ ", $depends" == *", $library "* ]] || fail "the package does not depend on $library: $depends"
done

# The package's files, and any file beside them named after the game.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^$')
snapshot() {
  local path
  for path in "${paths[@]}"; do
    if [ -e "$path" ]; then echo "$path"; fi
    if [ -d "$path" ]; then find "$path" -maxdepth 1 -iname '*kestraval*'; fi
  done | sort -u
}
before="$(snapshot)"
packages_before="$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }')"

installed=1
"${apt[@]}" install --no-install-recommends "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get cannot install the package"; }
mapfile -t new_packages < <(comm -13 <(echo "$packages_before") \
  <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }') | grep -vx kestraval || true)

game=/usr/games/kestraval
[ -x "$game" ] || fail "$game is not installed"
[ "$("$game" --version)" = "kestraval $version" ] || fail "$game --version does not print $version"

# On the pad, then two seconds of the engine at full power: off the ground,
# with fuel burnt.
(cd "$work" && { cat "$root/tests/data/enter_flight.script"
  printf 'frames 1\nstate pad.txt\nkey 0\nhold lshift\nframes 36\nrelease lshift\nstate flight.txt\nquit\n'; } |
  "$game" --headless --script - --clock 36000) || fail "the installed game does not play a headless script"
value() { awk -v name="$2" '$1 == name { print $2 }' "$work/$1"; }
[ "$(value pad.txt flightPhase)" = 0 ] || fail "the flight did not begin on the pad"
[ "$(value flight.txt flightPhase)" = 1 ] || fail "the ship did not lift off: flightPhase $(value flight.txt flightPhase)"
awk -v pad="$(value pad.txt comModFuel)" -v flown="$(value flight.txt comModFuel)" 'BEGIN { exit !(flown < pad) }' ||
  fail "the engine burnt no fuel"

[ "$(man -w 6 kestraval 2>/dev/null)" = /usr/share/man/man6/kestraval.6.gz ] ||
  fail "man 6 kestraval does not find the page (does dpkg leave out /usr/share/man here? see /etc/dpkg/dpkg.cfg.d)"
LC_ALL=C.UTF-8 MANWIDTH=80 man 6 kestraval 2>/dev/null | grep -q 'FLIGHT KEYS' || fail "man 6 kestraval does not show the page"
desktop-file-validate /usr/share/applications/kestraval.desktop || fail "desktop-file-validate refuses the menu entry"
metainfo="$(ls /usr/share/metainfo/*kestraval*.metainfo.xml)"
appstreamcli validate --no-net --no-color "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli refuses $metainfo"; }
zcat /usr/share/doc/kestraval/changelog.gz | head -n 1 | grep -q "^kestraval ($version)" ||
  fail "the changelog does not begin with version $version"

"${apt[@]}" purge kestraval "${new_packages[@]}" >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get cannot purge the package"; }
installed=0
[ -z "$(dpkg-query -W -f='${db:Status-Status}' kestraval 2>/dev/null | grep -v not-installed)" ] || fail "kestraval is still known to dpkg"
after="$(snapshot)"
[ "$before" = "$after" ] || fail "the purge leaves the files differing from before:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
echo "package_test: $(basename "$deb") installed, checked and purged${new_packages[*]:+ (with ${new_packages[*]})}"
