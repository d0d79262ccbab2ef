#!/usr/bin/env bash
# Installs the build into a temporary root, as a package would under /usr, and
# checks that a desktop finds everything where it looks: the program, the sound
# folder beside the desktop entry's working directory, the icon in every size
# and metadata that the freedesktop validators accept.
# Run as: install_layout.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
die() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >/dev/null
root=$tmp/root/usr

[ -x "$root/bin/tikotak" ] || die "no executable bin/tikotak"
diff -r "$source/Zasoby" "$root/share/tikotak/Zasoby" || die "share/tikotak/Zasoby differs from Zasoby/"

desktops=("$root"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] || die "expected one desktop entry, found ${#desktops[@]}"
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
desktop-file-validate "$desktop" || die "desktop-file-validate rejects $desktop"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = tikotak ] || die "Exec is '$(entry Exec)'"
[ "$(entry Path)" = /usr/share/tikotak ] || die "Path is '$(entry Path)', not the folder holding Zasoby"
[ "$(entry Icon)" = "$id" ] || die "Icon is '$(entry Icon)', expected $id"
entry Categories | grep -q '\bEducation;' || die "not in the Education category"
[ -n "$(entry 'Name\[pl\]')$(entry 'Comment\[pl\]')" ] || die "no Polish name or comment"

metainfo=$root/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || die "no metainfo named after the desktop entry's id $id"
appstreamcli validate --no-net "$metainfo" || die "appstreamcli rejects $metainfo"
grep -q "<id>$id</id>" "$metainfo" || die "metainfo id differs from $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || die "metainfo does not launch $id.desktop"

for size in 16 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || die "no ${size}x${size} icon"
    file -b "$icon" | grep -q "PNG image data, $size x $size," || die "$icon is $(file -b "$icon")"
done

# Started from a terminal in a folder without Zasoby/, the installed program
# finds the installed recordings: no warning box holds up its first paint.
# (The start-up probe ends it right after that paint; a box would block it.)
first_paint() {  # seconds to wait -> prints what the program printed
    (cd "$tmp/elsewhere" && env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy TIKOTAK_BENCH_STARTUP=1 \
        timeout "$1" "$root/bin/tikotak" 2>/dev/null) || true
}
mkdir "$tmp/elsewhere"
first_paint 30 | grep -q '^first-paint ' || die "started outside its folder, the program did not paint its window"
# The same without the installed folder shows the box, so the check above can fail.
mv "$root/share/tikotak/Zasoby" "$tmp/moved"
! first_paint 5 | grep -q '^first-paint ' || die "no warning box without any Zasoby/"
mv "$tmp/moved" "$root/share/tikotak/Zasoby"

# The school server's schema scripts, for its administrator to run with psql.
ls "$root/share/tikotak/sql/postgresql/"*.sql >/dev/null 2>&1 || die "no PostgreSQL schema scripts installed"

# Nothing is installed outside the places named above.
extra=$(cd "$tmp/root" && find . -type f | grep -Ev '^\./usr/(bin/tikotak|lib/tikotak/modules/libtikotak_progress_window\.so$|share/(tikotak/Zasoby/|tikotak/sql/postgresql/[0-9a-z_]+\.sql$|applications/|metainfo/|icons/hicolor/[0-9]+x[0-9]+/apps/|doc/tikotak/(copyright|changelog\.gz)$|man/man6/tikotak\.6\.gz$))' || true)
[ -z "$extra" ] || die "unexpected files installed: $extra"
echo "install layout: ok ($(cd "$tmp/root" && find . -type f | wc -l) files)"
