#!/usr/bin/env bash
# Builds the Debian package from the install rules and reads it as apt would:
# its name, its file list against the install tree, dependencies computed
# from the binary and the ones added by hand; then lintian, as a Debian
# packager would, must find no error or warning.
# Run as: deb_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
die() { echo "FAIL: $*" >&2; exit 1; }

(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >/dev/null) || die "cpack failed"
arch=$(dpkg --print-architecture)
deb=$tmp/out/tikotak_${version}_${arch}.deb
[ -f "$deb" ] || die "no $(basename "$deb"); got: $(ls "$tmp/out")"

[ "$(dpkg-deb -f "$deb" Package)" = tikotak ] || die "package name is $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || die "version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-2.0-0 libc6 qt6-translations-l10n fonts-dejavu-core fonts-liberation2; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || die "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils, libqt6sql6-psql" ] || die "Recommends is '$(dpkg-deb -f "$deb" Recommends)'"

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/root" && find . -type f | sort) >"$tmp/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$tmp/packaged"
diff "$tmp/installed" "$tmp/packaged" || die "package contents differ from the install tree"

# Every packaged file is owned by root and readable by all.
bad=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 !~ /^-r..r..r|^d|^l/' || true)
[ -z "$bad" ] || die "odd owners or modes: $bad"
# The changelog's latest entry is this version, so a new version needs one.
zcat "$tmp/root/usr/share/doc/tikotak/changelog.gz" >"$tmp/changelog"
[ "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" = "$version" ] \
    || die "the changelog's latest entry is $(dpkg-parsechangelog -l "$tmp/changelog" -S Version), not $version"

# Errors and warnings fail; lintian's notes on root privileges go to stderr.
# lintian leaves a file of its own in TMPDIR; here it goes with the rest.
TMPDIR=$tmp lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err" \
    || die "lintian: $(cat "$tmp/lintian" "$tmp/lintian.err")"
grep -E '^[EW]: ' "$tmp/lintian" && die "lintian reports the above"

echo "deb: $(basename "$deb") $(stat -c %s "$deb") bytes; Depends: $depends"
