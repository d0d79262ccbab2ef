#!/usr/bin/env bash
# Builds Tikotak for 64-bit Windows and its Polish installer, on Debian, from
# Debian's own sources; `test` tries the installer under Wine.
set -euo pipefail

usage() {
  cat <<'EOF'
Usage: tools/windows.sh [build|test] [-h|--help]

  build   (the default) Cross-builds Tikotak for 64-bit Windows and makes
          build-windows/tikotak-<version>-setup.exe. On the first run it adds
          a deb-src entry for this machine's Debian mirror (if there is none),
          installs the MinGW-w64 cross compilers and NSIS, fetches the
          sources of Qt, Qt Charts, SDL2, SQLite, zlib and libarchive with
          `apt-get source` and builds them for Windows into the cache (about
          an hour on two cores, a few minutes on fifteen); later runs reuse
          the cache and take minutes. A missing tool that cannot be installed
          (not root, or TIKOTAK_WINDOWS_NO_INSTALL=1) stops it with one line
          naming the packages to install.
  test    Builds as above (installing Wine, Xvfb and the other tools it
          needs the same way), then installs the installer silently in a fresh
          Wine prefix under Xvfb and a PulseAudio null sink and compares the
          program with the Linux build in build/ (which must be built): the
          window, the voice, a worksheet, an exercise's progress and the
          uninstaller.

Environment:
  TIKOTAK_WINDOWS_CACHE      cache folder (default ~/.cache/tikotak-windows)
  TIKOTAK_WINDOWS_BUILD_DIR  build folder (default build-windows/ in the tree)
  TIKOTAK_WINDOWS_JOBS       parallel jobs for the builds (default: nproc)
  TIKOTAK_WINDOWS_NO_INSTALL set to 1 to install no packages, only check them

The Linux build in build/ is never touched. A failed step leaves the cache as
it was: each part is built in a temporary folder and moved into the cache
only when it is whole.
EOF
}

root=$(cd "$(dirname "$0")/.." && pwd)
cache=${TIKOTAK_WINDOWS_CACHE:-$HOME/.cache/tikotak-windows}
build=${TIKOTAK_WINDOWS_BUILD_DIR:-$root/build-windows}
jobs=${TIKOTAK_WINDOWS_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
triple=x86_64-w64-mingw32

# One line on what went wrong and how to fix it.
die() {
  echo "windows.sh: $*" >&2
  exit 1
}

temporaries=()
cleanup() {
  local t
  for t in "${temporaries[@]}"; do
    rm -rf "$t"
  done
}
trap cleanup EXIT

# A fresh folder inside the cache (the same file system, so moving the result
# into place is one rename), in $t, removed when the script ends.
scratch() {
  t=$(mktemp -d "$cache/tmp.$1.XXXXXX")
  temporaries+=("$t")
}

# One run at a time owns the cache; what a run that was killed left in its
# temporary folders is cleared.
lock_cache() {
  mkdir -p "$cache/logs"
  exec 9>"$cache/.lock"
  flock -n 9 || die "another tools/windows.sh is using $cache: wait for it to end"
  rm -rf "$cache"/tmp.*
}

log_of() { echo "$cache/logs/$1.log"; }

# Runs a step with its output in the step's log; on failure prints the last
# lines of the log and the one line.
step() {
  local name=$1 what=$2
  shift 2
  local log
  log=$(log_of "$name")
  if ! "$@" >>"$log" 2>&1; then
    tail -n 15 "$log" >&2
    die "$what failed (whole log: $log); the cache is as it was, run again once it is fixed"
  fi
}

# --- Tools ------------------------------------------------------------------

# Command, and the Debian package that brings it.
tools=(
  "$triple-g++-posix:g++-mingw-w64-x86-64-posix"
  "$triple-gcc-posix:gcc-mingw-w64-x86-64-posix"
  "$triple-windres:binutils-mingw-w64-x86-64"
  "$triple-strip:binutils-mingw-w64-x86-64"
  "makensis:nsis"
  "cmake:cmake"
  "ninja:ninja-build"
  "tclsh:tcl"
  "python3:python3"
  "dpkg-source:dpkg-dev"
  "/usr/lib/qt6/libexec/moc:qt6-base-dev-tools"
  "/usr/share/qt6/translations/qtbase_pl.qm:qt6-translations-l10n"
)
test_tools=(
  "wine:wine"
  "/usr/lib/wine/wine64:wine64"
  "Xvfb:xvfb"
  "xdotool:xdotool"
  "import:imagemagick"
  "compare:imagemagick"
  "pulseaudio:pulseaudio"
  "pactl:pulseaudio-utils"
  "parecord:pulseaudio-utils"
  "sox:sox"
  "pdftotext:poppler-utils"
  "sqlite3:sqlite3"
)

have() { command -v "$1" >/dev/null 2>&1 || { [ "${1#/}" != "$1" ] && [ -e "$1" ]; }; }

need_tools() {
  local entry missing=() packages=()
  for entry in "$@"; do
    have "${entry%%:*}" || { missing+=("${entry%%:*}"); packages+=("${entry#*:}"); }
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local unique
  unique=$(printf '%s\n' "${packages[@]}" | sort -u | tr '\n' ' ')
  if [ "${TIKOTAK_WINDOWS_NO_INSTALL:-}" != 1 ] && [ "$(id -u)" -eq 0 ]; then
    echo "Installing $unique" >&2
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $unique >>"$(log_of apt)" 2>&1 || true
  fi
  for entry in "$@"; do
    have "${entry%%:*}" || die "${entry%%:*} is missing: apt-get install ${unique% }"
  done
}

# --- Sources ----------------------------------------------------------------

# (All of apt-cache's answer is read: a reader stopping early would fail the
# pipe.)
has_source_index() { [ -n "$(apt-cache showsrc "$1" 2>/dev/null | sed -n '/^Version:/p')" ]; }

# A deb-src entry for each Debian deb entry of this machine, the same mirror,
# suites and components, so that the repository names no host.
add_source_index() {
  [ "$(id -u)" -eq 0 ] && [ "${TIKOTAK_WINDOWS_NO_INSTALL:-}" != 1 ] || return 0
  local f out=/etc/apt/sources.list.d/tikotak-deb-src.sources
  [ -e "$out" ] && return 0
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -e "$f" ] || continue
      # Stanzas are separated by blank lines; only Debian's own, by their key.
      awk -v RS= -v ORS='\n\n' '/debian-archive-keyring/ && /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/deb-src/ {
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done
    if [ -e /etc/apt/sources.list ]; then
      # One-line entries, turned into the same format.
      awk '$1 == "deb" && $2 !~ /^\[/ && $2 ~ /debian/ {
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3
        for (i = 4; i <= NF; i++) printf " %s", $i
        printf "\n\n" }' /etc/apt/sources.list
    fi
  } >"$out.tmp"
  if [ -s "$out.tmp" ]; then
    mv "$out.tmp" "$out"
    echo "Added $out; apt-get update" >&2
    apt-get update >>"$(log_of apt)" 2>&1 || true
  else
    rm -f "$out.tmp"
  fi
}

# $cache/src/PACKAGE/ holds the unpacked source (Debian's patches applied).
fetch_source() {
  local package=$1
  [ -d "$cache/src/$package" ] && return 0
  if ! has_source_index "$package"; then
    add_source_index
    has_source_index "$package" ||
      die "no source index for $package: add a deb-src line for this machine's Debian mirror to /etc/apt/sources.list.d/ and run apt-get update"
  fi
  local t
  scratch "src-$package"
  echo "Fetching the source of $package" >&2
  (cd "$t" && apt-get source -q "$package") >>"$(log_of sources)" 2>&1 ||
    die "apt-get source $package failed (log: $(log_of sources)): check the network and the deb-src entry"
  local unpacked
  unpacked=$(find "$t" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || die "apt-get source $package unpacked nothing: install dpkg-dev"
  mkdir -p "$cache/src"
  mv "$unpacked" "$cache/src/$package"
}

# The upstream version of an unpacked Debian source ("6.4.2" of 6.4.2+dfsg-10).
source_version() {
  dpkg-parsechangelog -l "$cache/src/$1/debian/changelog" -S Version | sed 's/^[0-9]*://; s/[+~-].*//'
}

# --- The libraries, built into the cache ------------------------------------

# Moves a finished install from its temporary folder to its place in the
# cache, where its absence means "not built yet".
settle() {
  local from=$1 to=$2
  rm -rf "$to"
  mv "$from" "$to"
}

build_sqlite() {
  local dest=$1 t
  scratch sqlite
  : >"$(log_of sqlite)"
  mkdir -p "$t/gen" "$t/out/include" "$t/out/lib"
  # The one-file source is generated by the source's own build (with tclsh),
  # then compiled for Windows as a static library that Qt's driver links.
  step sqlite "SQLite's configure" sh -c "cd '$t/gen' && '$cache/src/sqlite3/configure' --disable-tcl"
  step sqlite "SQLite's one-file source" make -C "$t/gen" -j"$jobs" sqlite3.c
  step sqlite "SQLite's build" "$triple-gcc-posix" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA \
    -DSQLITE_OMIT_LOAD_EXTENSION -c "$t/gen/sqlite3.c" -o "$t/gen/sqlite3.o"
  step sqlite "SQLite's library" "$triple-ar" rcs "$t/out/lib/libsqlite3.a" "$t/gen/sqlite3.o"
  cp "$t/gen/sqlite3.h" "$t/out/include/"
  settle "$t/out" "$dest"
}

# Qt's own cross build: only what Tikotak uses (Core, Gui, Widgets,
# PrintSupport, Sql with SQLite), shared, with Debian's moc, rcc and uic as
# the host tools.
build_qtbase() {
  local dest=$1 sqlite=$2 t
  scratch qtbase
  : >"$(log_of qtbase)"
  echo "Building Qt for Windows ($jobs jobs); log: $(log_of qtbase)" >&2
  step qtbase "Qt's configure" cmake -G Ninja -S "$cache/src/qt6-base" -B "$t/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_FIND_ROOT_PATH="$sqlite" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$dest" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF \
    -DFEATURE_sql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON \
    -DSQLite3_INCLUDE_DIR="$sqlite/include" -DSQLite3_LIBRARY="$sqlite/lib/libsqlite3.a" \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_psql=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF \
    -DFEATURE_sql_oci=OFF -DFEATURE_sql_db2=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
  step qtbase "Qt's build" cmake --build "$t/build" --parallel "$jobs"
  # Installed under its final name inside the temporary folder, then moved.
  step qtbase "Qt's install" env DESTDIR="$t/stage" cmake --install "$t/build"
  settle "$t/stage$dest" "$dest"
}

build_qtcharts() {
  local dest=$1 qt=$2 t
  scratch qtcharts
  : >"$(log_of qtcharts)"
  echo "Building Qt Charts for Windows; log: $(log_of qtcharts)" >&2
  step qtcharts "Qt Charts' configure" "$qt/bin/qt-cmake" -G Ninja -S "$cache/src/qt6-charts" -B "$t/build" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$dest" -DCMAKE_BUILD_TYPE=Release \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  step qtcharts "Qt Charts' build" cmake --build "$t/build" --parallel "$jobs"
  step qtcharts "Qt Charts' install" env DESTDIR="$t/stage" cmake --install "$t/build"
  settle "$t/stage$dest" "$dest"
}

# SDL2 as the DLL the player loads at run time; audio and what it needs only.
build_sdl2() {
  local dest=$1 t
  scratch sdl2
  : >"$(log_of sdl2)"
  echo "Building SDL2 for Windows; log: $(log_of sdl2)" >&2
  step sdl2 "SDL2's configure" cmake -G Ninja -S "$cache/src/libsdl2" -B "$t/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dest" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  step sdl2 "SDL2's build" cmake --build "$t/build" --parallel "$jobs"
  step sdl2 "SDL2's install" env DESTDIR="$t/stage" cmake --install "$t/build"
  settle "$t/stage$dest" "$dest"
}

# libarchive for the voice packs' .zip files, static, with zlib inside it
# (Debian's zlib source has no Windows resource file, so only its static
# library is built); read and written formats only, no programs.
build_libarchive() {
  local dest=$1 t
  scratch libarchive
  : >"$(log_of libarchive)"
  echo "Building libarchive for Windows; log: $(log_of libarchive)" >&2
  step libarchive "zlib's configure" cmake -G Ninja -S "$cache/src/zlib" -B "$t/zlib" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
  step libarchive "zlib's build" cmake --build "$t/zlib" --target zlibstatic --parallel "$jobs"
  mkdir -p "$t/out/include" "$t/out/lib" "$t/build" "$t/objects"
  cp "$cache/src/zlib/zlib.h" "$t/zlib/zconf.h" "$t/out/include/"
  cp "$t/zlib/libzlibstatic.a" "$t/out/lib/libz.a"
  # Debian's patches leave the autotools' outputs older than their inputs:
  # they are used as they are, not made again.
  local keep=(ACLOCAL=true AUTOMAKE=true AUTOCONF=true AUTOHEADER=true)
  step libarchive "libarchive's configure" sh -c "cd '$t/build' && '$cache/src/libarchive/configure' \
    --host=$triple CC=$triple-gcc-posix --prefix='$t/out' --disable-shared --enable-static \
    --disable-bsdtar --disable-bsdcpio --disable-bsdcat --disable-acl --disable-xattr \
    --without-bz2lib --without-lzma --without-lz4 --without-zstd --without-openssl --without-nettle \
    --without-mbedtls --without-xml2 --without-expat --without-iconv --without-libb2 --without-cng \
    CPPFLAGS=-I'$t/out/include' LDFLAGS=-L'$t/out/lib'"
  step libarchive "libarchive's build" make -C "$t/build" "${keep[@]}" -j"$jobs" libarchive.la
  step libarchive "libarchive's install" make -C "$t/build" "${keep[@]}" install-libLTLIBRARIES install-includeHEADERS
  # zlib's objects inside libarchive.a, so that the one library CMake finds
  # links whole.
  step libarchive "libarchive with zlib" sh -c "cd '$t/objects' && $triple-ar x '$t/out/lib/libz.a' &&
    $triple-ar rs '$t/out/lib/libarchive.a' *.obj"
  rm -f "$t/out/lib/libarchive.la"
  settle "$t/out" "$dest"
}

# The copyright files of what the installer ships beside the program, as
# Debian's packages state them.
collect_licences() {
  local dest=$1 t package
  scratch licences
  for package in qt6-base qt6-charts libsdl2 sqlite3 zlib libarchive; do
    cp "$cache/src/$package/debian/copyright" "$t/$package.txt"
  done
  # The compiler's run-time DLLs (libstdc++, libgcc: GPL with the run-time
  # exception; winpthreads: MIT).
  cp /usr/share/doc/gcc-mingw-w64-base/copyright "$t/gcc-runtime.txt" 2>/dev/null ||
    cp /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright "$t/gcc-runtime.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$t/mingw-w64.txt"
  settle "$t" "$dest"
}

prepare_libraries() {
  mkdir -p "$cache/logs"
  need_tools "${tools[@]}"
  local package
  for package in qt6-base qt6-charts libsdl2 sqlite3 zlib libarchive; do
    fetch_source "$package"
  done
  qt_version=$(source_version qt6-base)
  local host_version
  host_version=$(/usr/lib/qt6/libexec/moc -v | awk '{print $2}')
  [ "$host_version" = "$qt_version" ] ||
    die "Debian's Qt tools are $host_version but the Qt source is $qt_version: apt-get install qt6-base-dev-tools of the same release"

  sqlite_prefix=$cache/sqlite-$(source_version sqlite3)
  qt_prefix=$cache/qt-$qt_version
  charts_prefix=$cache/qtcharts-$(source_version qt6-charts)
  sdl2_prefix=$cache/sdl2-$(source_version libsdl2)
  archive_prefix=$cache/libarchive-$(source_version libarchive)
  licences=$cache/licences

  [ -d "$sqlite_prefix" ] || build_sqlite "$sqlite_prefix"
  [ -d "$qt_prefix" ] || build_qtbase "$qt_prefix" "$sqlite_prefix"
  [ -d "$charts_prefix" ] || build_qtcharts "$charts_prefix" "$qt_prefix"
  [ -d "$sdl2_prefix" ] || build_sdl2 "$sdl2_prefix"
  [ -d "$archive_prefix" ] || build_libarchive "$archive_prefix"
  [ -d "$licences" ] || collect_licences "$licences"
}

# --- Tikotak and its installer ----------------------------------------------

project_version() {
  sed -n 's/^project(tikotak VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt"
}

# install.nsh and uninstall.nsh: every file of the stage, one by one.
write_file_lists() {
  local stage=$1 out=$2 dir file
  {
    while IFS= read -r dir; do
      printf 'SetOutPath "$INSTDIR%s"\n' "$(win_path "${dir#.}")"
      find "$stage/$dir" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort | while IFS= read -r file; do
        printf 'File "%s"\n' "$(win_path "$stage/$dir/$file")"
      done
    done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
  } >"$out/install.nsh"
  {
    (cd "$stage" && find . -type f | LC_ALL=C sort) | while IFS= read -r file; do
      printf 'Delete "$INSTDIR%s"\n' "$(win_path "${file#.}")"
    done
    # Deepest first; a folder the user put something into stays.
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r dir; do
      printf 'RMDir "$INSTDIR%s"\n' "$(win_path "${dir#.}")"
    done
  } >"$out/uninstall.nsh"
}

win_path() { printf '%s' "$1" | tr '/' '\\'; }

build_tikotak() {
  local version stage setup
  version=$(project_version)
  mkdir -p "$build"
  echo "Building Tikotak $version for Windows in $build" >&2
  step tikotak "Tikotak's configure" cmake -G Ninja -S "$root" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    "-DCMAKE_FIND_ROOT_PATH=$qt_prefix;$charts_prefix;$sdl2_prefix;$archive_prefix" \
    "-DCMAKE_PREFIX_PATH=$qt_prefix;$charts_prefix;$sdl2_prefix;$archive_prefix" \
    -DQT_ADDITIONAL_PACKAGES_PREFIX_PATH="$charts_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=. -DCMAKE_INSTALL_LIBDIR=. \
    -DTIKOTAK_WINDOWS_LICENCES="$licences" -DPython3_EXECUTABLE="$(command -v python3)" \
    -DTIKOTAK_WINDOWS_QT_TRANSLATIONS=/usr/share/qt6/translations
  step tikotak "Tikotak's build" cmake --build "$build" --parallel "$jobs"
  stage=$build/stage
  rm -rf "$stage" "$build/nsis"
  step tikotak "Tikotak's install" cmake --install "$build" --prefix "$stage" --strip
  # The libraries copied in as files: their symbols are of no use to a user.
  step tikotak "Stripping the DLLs" find "$stage" -name '*.dll' -exec "$triple-strip" --strip-unneeded {} +
  mkdir -p "$build/nsis"
  write_file_lists "$stage" "$build/nsis"
  setup=$build/tikotak-$version-setup.exe
  step tikotak "The installer (makensis)" makensis -V2 -DVERSION="$version" -DSTAGE="$(win_path "$stage")" \
    -DFILES="$build/nsis" -DOUTFILE="$setup" "$root/packaging/windows/tikotak.nsi"
  echo "$setup: $(du -k "$setup" | cut -f1) KiB; installed: $(du -sk "$stage" | cut -f1) KiB" >&2
  installer=$setup
}

cmd=build
for arg in "$@"; do
  case $arg in
    -h | --help) usage; exit 0 ;;
    build | test) cmd=$arg ;;
    *) echo "windows.sh: unknown argument $arg" >&2; usage >&2; exit 2 ;;
  esac
done

lock_cache
: >"$(log_of tikotak)"
start=$(date +%s)
prepare_libraries
build_tikotak
echo "Built in $(($(date +%s) - start)) s" >&2

if [ "$cmd" = test ]; then
  need_tools "${test_tools[@]}"
  exec "$root/tests/windows/wine_test.sh" "$installer" "$root/build"
fi
