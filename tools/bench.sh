#!/usr/bin/env bash
# Builds the program and the benchmark driver into build-bench/ and runs the
# benchmarks in their own X server (Xvfb) with their own sound server
# (PulseAudio with a null sink). Each prints its median against its budget.
#   tools/bench.sh [startup] [redraw] [zoomed] [drag] [exercise] [calculations] [latency] [memory] [idle] [worksheet] [store] [progress] [durable] [school] [gap] [gap24] [gappack]   (default: all)
# "school" runs a school's server of its own (tests/pg_server.sh): 30 computers
# answering every 3 s for 5 minutes, 1,000 answers queued while the server is
# away, the class view over 300,000 answers, and the start with a school set
# whose server does not answer: about 8 minutes.
# "gap" plays every reading of the twelve hours in real time on SDL's disk
# driver, in six processes side by side: about 10 minutes; "gap24" every
# 24-hour reading of the whole day, up to three sounds each, likewise: about
# 25 minutes; "gappack" the twelve hours as "gap", said by a voice pack of
# slower words with long quiet ends on another recorder's form.
# "store" writes answers to a progress file already holding 100,000;
# "progress" opens the progress window over 100,000 answers and starts the
# program with such a file and without;
# "durable" keeps answers under another program's 30 s lock, writes the CSV
# and the PDF report over 1,000,000 answers (the menu's and --report's peak
# memory) and migrates a 1,000,000-answer version-1 file, the window's thread
# asked every 10 ms throughout, and (as root) fills a small disk under the
# file while a child answers: about 3 minutes.
# The exit status is 1 when a figure is over its budget, 2 when a name is
# unknown. It builds into build-bench/ (or $TIKOTAK_BENCH_BUILD_DIR), a
# folder of its own, so that build/ keeps its options.
set -euo pipefail
case ${1:-} in -h|--help) sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; exit 0 ;; esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIKOTAK_BENCH_BUILD_DIR:-$root/build-bench}
all=(startup redraw zoomed drag exercise calculations latency memory idle worksheet store progress durable school gap gap24 gappack)

if [ "${1:-}" = "--in-x" ]; then
    shift
    cd "$build"
    export QT_QPA_PLATFORM=xcb
    status=0
    for b in "$@"; do
        case $b in
            startup) ./tikotak_bench startup ./tikotak ./tikotak_bare_window 9 || status=1 ;;
            redraw) ./tikotak_bench redraw 9 || status=1 ;;
            zoomed) ./tikotak_bench zoomed 9 || status=1 ;;
            drag) ./tikotak_bench drag 5 300 || status=1 ;;
            exercise) ./tikotak_bench exercise 9 || status=1 ;;
            calculations) ./tikotak_bench calculations 9 120 || status=1 ;;
            latency) ./tikotak_bench latency 7 || status=1 ;;
            memory) ./tikotak_bench memory 3 60 || status=1 ;;
            idle) ./tikotak_bench idle ./tikotak 30 3 || status=1 ;;
            worksheet) ./tikotak_bench worksheet ./tikotak 3 || status=1 ;;
            store) ./tikotak_store_bench 3 || status=1 ;;
            progress) ./tikotak_progress_bench window 7 || status=1
                      ./tikotak_progress_bench startup ./tikotak 9 || status=1 ;;
            durable) ./tikotak_durable_bench lock 30 || status=1
                     ./tikotak_durable_bench report ./tikotak 1000000 || status=1
                     ./tikotak_durable_bench migrate 1000000 || status=1
                     # A full disk needs a small file system of its own: as root only.
                     if [ "$(id -u)" = 0 ]; then
                         small=$(mktemp -d -p .)
                         if mount -t tmpfs -o size=1m tmpfs "$small"; then
                             ./tikotak_durable_bench full "$small" || status=1
                             umount "$small"
                         fi
                         rmdir "$small"
                     fi ;;
            school) school=$root/tests/pg_server.sh
                    ./tikotak_school_bench "$school" room 30 300 3000 || status=1
                    ./tikotak_school_bench "$school" queued 1000 || status=1
                    ./tikotak_school_bench "$school" classview 30 10000 || status=1
                    # The start with a school set whose server does not
                    # answer (a documentation address: no reply at all).
                    cfg=$(mktemp -d "$build/school-startup-XXXXXX")
                    mkdir -p "$cfg/Tikotak"
                    printf '[szkola]\npolaczenie="host=192.0.2.1 dbname=tikotak user=pracownia"\nklasa=1a\n' \
                        >"$cfg/Tikotak/szkola.ini"
                    echo "start-up, no school set:"
                    XDG_CONFIG_HOME=$build/no-school ./tikotak_bench startup ./tikotak ./tikotak_bare_window 9 || status=1
                    echo "start-up, a school set that does not answer:"
                    XDG_CONFIG_HOME=$cfg ./tikotak_bench startup ./tikotak ./tikotak_bare_window 9 || status=1
                    rm -rf "$cfg" ;;
            gap) SDL_AUDIODRIVER=disk ./tikotak_gap 6 2> >(grep -v '^CRITICAL' >&2) || status=1 ;;
            gap24) SDL_AUDIODRIVER=disk ./tikotak_gap --day 6 2> >(grep -v '^CRITICAL' >&2) || status=1 ;;
            gappack) SDL_AUDIODRIVER=disk ./tikotak_gap --pack 6 2> >(grep -v '^CRITICAL' >&2) || status=1 ;;
            *) echo "bench.sh: unknown benchmark $b" >&2; status=2 ;;
        esac
    done
    exit $status
fi

benchmarks=("$@")
[ ${#benchmarks[@]} -gt 0 ] || benchmarks=("${all[@]}")
for b in "${benchmarks[@]}"; do
    [[ " ${all[*]} " == *" $b "* ]] || { echo "bench.sh: unknown benchmark $b (known: ${all[*]})" >&2; exit 2; }
done

"$root/tools/deps.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIKOTAK_BENCHMARKS=ON \
    -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tikotak tikotak_bench tikotak_bare_window tikotak_gap tikotak_store_bench tikotak_progress_bench tikotak_durable_bench tikotak_school_bench zasoby_copy

tmp=$(mktemp -d)
mkdir -m 700 "$tmp/run"
HOME=$tmp XDG_RUNTIME_DIR=$tmp/run pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false \
    --log-level=error -L module-null-sink -L "module-native-protocol-unix auth-anonymous=1 socket=$tmp/native" &
pulse=$!
# A desktop session has its bus. Without one, every Qt program (the bare
# window too) would have D-Bus fork a launcher in the middle of its start,
# and the copy-on-write that follows would be measured as the program's.
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { echo "bench.sh: no session bus" >&2; exit 2; }
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
bus_pid=${bus##*$'\n'}
trap 'kill $pulse $bus_pid 2>/dev/null; wait $pulse 2>/dev/null || true; rm -rf "$tmp"' EXIT
export PULSE_SERVER=unix:$tmp/native SDL_AUDIODRIVER=pulseaudio
# The programs' runtime folder too, so that none is left in /tmp.
export XDG_RUNTIME_DIR=$tmp/run
for _ in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null || { echo "bench.sh: the sound server did not start" >&2; exit 2; }

# The zoomed face is measured on a screen that holds the window at 300 %, the
# rest on a laptop's.
small=() zoomed=()
for b in "${benchmarks[@]}"; do
    if [ "$b" = zoomed ]; then zoomed=(zoomed); else small+=("$b"); fi
done
status=0
if [ ${#small[@]} -gt 0 ]; then
    xvfb-run -a -s "-screen 0 1280x800x24" "$0" --in-x "${small[@]}" || status=$?
fi
if [ ${#zoomed[@]} -gt 0 ]; then
    xvfb-run -a -s "-screen 0 3840x3200x24" "$0" --in-x zoomed || { s=$?; [ $status -ne 0 ] || status=$s; }
fi
exit $status
