#!/usr/bin/env bash
# Builds the Debian package from the install rules and reads it as apt would:
# its name, its file list against the install tree, and dependencies computed
# from the binary.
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
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-2.0-0 libc6; do
    grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || die "Depends lacks $lib: $depends"
done

DESTDIR=$tmp/root cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/root" && find . -type f | sort) >"$tmp/installed"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$tmp/packaged"
diff "$tmp/installed" "$tmp/packaged" || die "package contents differ from the install tree"

# Every packaged file is owned by root and readable by all.
bad=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 !~ /^-r..r..r|^d|^l/' || true)
[ -z "$bad" ] || die "odd owners or modes: $bad"
echo "deb: $(basename "$deb") $(stat -c %s "$deb") bytes; Depends: $depends"
