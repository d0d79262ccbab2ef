#!/usr/bin/env bash
# Every script in tools/ (and docs/) answers --help with its usage and exit
# status 0 and starts nothing: apt, cmake, compilers, servers and players are
# replaced by stubs that note being called. A few wrong arguments are refused
# the same way, before anything starts.
#   scripts_help.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get sudo dpkg-query cmake ninja make ctest ccache clang++-14 c++ g++ xvfb-run Xvfb \
    pulseaudio pactl dbus-daemon espeak-ng sox import xdotool; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/called" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done
export PATH=$work/bin:$PATH

status=0
# script | arguments | exit status | a word its output must hold
cases=()
for s in "$src"/tools/*.sh "$src"/tools/*.py "$src"/docs/*.sh; do
    cases+=("$s|--help|0|$(basename "$s")")
done
cases+=(
    "$src/tools/fuzz.sh|--help-me|2|SECONDS"
    "$src/tools/fuzz.sh|0|2|SECONDS"
    "$src/tools/soak.sh|many|2|TICKS"
    "$src/tools/bench.sh|startup nosuch|2|unknown"
    "$src/tools/make-pictures.py|x|1|--help"
)
for c in "${cases[@]}"; do
    IFS='|' read -r script args want word <<<"$c"
    rm -f "$work/called"
    read -r -a argv <<<"$args"
    out=$("$script" "${argv[@]}" 2>&1)
    rc=$?
    name="$(basename "$script") $args"
    if [ "$rc" -ne "$want" ]; then
        echo "FAIL: $name: exit status $rc, expected $want"$'\n'"$out"; status=1
    elif [[ $out != *"$word"* ]]; then
        echo "FAIL: $name: no '$word' in:"$'\n'"$out"; status=1
    elif [ -s "$work/called" ]; then
        echo "FAIL: $name started:"$'\n'"$(cat "$work/called")"; status=1
    else
        echo "ok: $name"
    fi
done
exit $status
