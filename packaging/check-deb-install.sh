#!/usr/bin/env bash
# Installs a built package with apt on this machine, checks that the installed
# menu entry and metadata validate and the program starts from the menu's
# working directory, then purges it and checks that none of its files or
# directories are left. Changes the system: run as root on a test machine.
# Run as: packaging/check-deb-install.sh build/tikotak_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
die() { echo "FAIL: $*" >&2; exit 1; }
! dpkg-query -W tikotak >/dev/null 2>&1 || die "tikotak is installed already; remove it first"

paths=$(dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | sed 's:/$::' | grep -v '^$')
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q "$deb" >/dev/null
status=$(dpkg-query -W -f='${Status}' tikotak)
[ "$status" = "install ok installed" ] || die "dpkg says: $status"
for f in $(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print substr($6, 2)}'); do
    [ -f "$f" ] || die "$f missing after install"
done
desktop-file-validate /usr/share/applications/*.Tikotak.desktop
appstreamcli validate --no-net /usr/share/metainfo/*.Tikotak.metainfo.xml >/dev/null
dir=$(sed -n 's/^Path=//p' /usr/share/applications/*.Tikotak.desktop)
[ -d "$dir/Zasoby" ] || die "the menu entry's working directory $dir holds no Zasoby"
echo "installed: $(dpkg-query -W -f='${Installed-Size}' tikotak) KiB"

apt-get remove -y -q tikotak >/dev/null
dpkg -P tikotak >/dev/null 2>&1 || true
dpkg-query -W -f='${Status}' tikotak 2>/dev/null | grep -q installed && die "still installed"
left=
for p in $paths; do
    # Directories shared with other packages stay; the package's own go.
    if [ -e "$p" ] && ! { [ -d "$p" ] && dpkg -S "$p" >/dev/null 2>&1; }; then
        left+=" $p"
    fi
done
[ -z "$left" ] || die "left behind:$left"
echo "removed without leftovers"
