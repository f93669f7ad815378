#!/usr/bin/env bash
# Builds Qt (qtbase only) for 64-bit Windows with the mingw-w64 cross compiler,
# from Debian's own qt6-base sources, the same version as the host's Qt.
# The result is cached; it is rebuilt only when the recipe below changes.
#
#   scripts/windows-qt.sh            build when needed, print the prefix
#   scripts/windows-qt.sh --cached   only tell (exit code) whether the cache is there
#   VELOR_QT_WIN=DIR                 cache folder (default ~/.cache/velor/qt-6.4.2-mingw64)
#
# Shared libraries: the DLLs ship beside velor.exe and can be replaced by the
# user, which is what the LGPL asks of a program linking Qt.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

qt_version=6.4.2
prefix=${VELOR_QT_WIN:-$HOME/.cache/velor/qt-$qt_version-mingw64}
work=${VELOR_QT_WIN_WORK:-$HOME/.cache/velor/qt-$qt_version-mingw64-work}

# Everything that decides what gets built; its hash is the cache key.
toolchain='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)'
configure_args=(
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF
    # A plain OFF still leaves dynamic GL on.
    -DFEATURE_opengl=OFF -DINPUT_opengl=no
    # Debian's sources lack the wintab headers.
    -DFEATURE_tabletevent=OFF
    # Direct2D itself is needed by the DirectWrite font engine.
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
)
key=$(printf '%s\n' "$qt_version" "$toolchain" "${configure_args[@]}" | sha256sum | cut -c1-16)

if [ -f "$prefix/velor-qt.key" ] && [ "$(cat "$prefix/velor-qt.key")" = "$key" ]; then
    echo "Qt $qt_version for Windows: $prefix (cached)"
    exit 0
fi
if [ "${1:-}" = "--cached" ]; then
    echo "Qt $qt_version for Windows: not built in $prefix"
    exit 1
fi

"$repo/scripts/windows-deps.sh"

step_start=$SECONDS
step() {
    echo "== $1 (previous step took $((SECONDS - step_start)) s)"
    step_start=$SECONDS
}
total_start=$SECONDS

step "Qt $qt_version sources from Debian"
mkdir -p "$work/src" "$work/apt/lists/partial"
printf 'deb-src http://deb.debian.org/debian bookworm main\n' >"$work/apt/sources.list"
apt_private=(apt-get -q -o Dir::Etc::sourcelist="$work/apt/sources.list"
    -o Dir::Etc::sourceparts=/dev/null -o Dir::State::Lists="$work/apt/lists"
    -o APT::Sandbox::User=root)
src=$(find "$work/src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)
if [ -z "$src" ]; then
    "${apt_private[@]}" update >/dev/null
    (cd "$work/src" && "${apt_private[@]}" source --download-only "qt6-base" >/dev/null)
    dsc=$(ls "$work/src"/qt6-base_"$qt_version"*.dsc | head -n1) ||
        { echo "windows-qt: Debian offers no qt6-base $qt_version source" >&2; exit 1; }
    (cd "$work/src" && dpkg-source -x "$dsc" >/dev/null)
    src=$(find "$work/src" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n1)
fi
echo "sources: $src"

step "configure"
# An interrupted build of the same recipe goes on where it stopped.
if [ "$(cat "$work/build/velor-qt.key" 2>/dev/null)" != "$key" ]; then
    printf '%s\n' "$toolchain" >"$work/toolchain.cmake"
    rm -rf "$work/build" "$prefix"
    nice -n 19 cmake -S "$src" -B "$work/build" "${configure_args[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
        >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
    echo "$key" >"$work/build/velor-qt.key"
fi

step "build"
nice -n 19 cmake --build "$work/build" --parallel 2 >"$work/build.log" 2>&1 ||
    { grep -m5 -B2 -A8 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }

step "install"
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -n 20 "$work/install.log" >&2; exit 1; }
echo "$key" >"$prefix/velor-qt.key"
rm -rf "$work/build"

step "done"
echo "Qt $qt_version for Windows: $prefix (built in $((SECONDS - total_start)) s)"
