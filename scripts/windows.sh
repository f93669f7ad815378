#!/usr/bin/env bash
# Velor for Windows: cross-builds velor.exe, velor-cli.exe and the tests with
# mingw-w64, runs the tests under wine, talks to the Linux zk400-sim through a
# COM port wine maps to its pseudo-terminal, and makes the portable zip and the
# NSIS installer, both tried under wine.
#
#   scripts/windows-qt.sh && scripts/windows.sh
#   scripts/windows.sh --model-only    the Qt-free part alone (no Windows Qt needed)
#
# Results land in build-windows/dist (VELOR_WINDOWS_DIR sets the folder). Exit
# code non-zero on any failure, with the reason on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

model_only=0
[ "${1:-}" = "--model-only" ] && model_only=1
out=$(realpath -m "${VELOR_WINDOWS_DIR:-build-windows}")
export VELOR_QT_WIN=${VELOR_QT_WIN:-$HOME/.cache/velor/qt-6.4.2-mingw64}
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
com=COM5
# The Linux programs: the Release build that run.sh and the package share.
host=$repo/build-release

fail() {
    echo "windows.sh: FAILED: $*" >&2
    exit 1
}
step_start=$SECONDS
total_start=$SECONDS
step() {
    echo "== $1 (previous step took $((SECONDS - step_start)) s)"
    step_start=$SECONDS
}

if [ $model_only -eq 0 ] && ! scripts/windows-qt.sh --cached >/dev/null; then
    fail "no Qt for Windows in $VELOR_QT_WIN: run scripts/windows-qt.sh first (or use --model-only)"
fi
scripts/windows-deps.sh

# Everything started here ends with the script, whatever happens.
sim_pids=()
prefixes=()
cleanup() {
    local pid prefix
    for pid in "${sim_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${sim_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix "$wineserver" -k >/dev/null 2>&1 || true; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A fresh wine prefix, booted and with a server that stays up between programs
# (each start otherwise costs a server start, and ctest's first run can time out).
new_prefix() {
    local prefix=$1
    rm -rf "$prefix"
    mkdir -p "$prefix"
    prefixes+=("$prefix")
    WINEPREFIX=$prefix "$wineserver" -p >/dev/null 2>&1
    WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i >/dev/null 2>&1 ||
        fail "wineboot in $prefix"
    WINEPREFIX=$prefix "$repo/scripts/wine-exec.sh" cmd /c exit >/dev/null 2>&1 || fail "wine does not start programs"
}

# zk400-sim on a pseudo-terminal, whose path it leaves in sim_pty.
start_sim() {
    local log=$1
    shift
    rm -f "$log"
    "$host/zk400-sim" "$@" >"$log" 2>&1 &
    sim_pids+=($!)
    local tries=0
    sim_pty=
    until [[ "$sim_pty" == /dev/* ]]; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && fail "zk400-sim did not start ($log)"
        sleep 0.1
        sim_pty=$(head -n1 "$log" 2>/dev/null || true)
    done
}

# What failed under wine: ctest's list, each failed case with its message, and the last
# lines of a program that ended without a summary (a crash or a timeout).
report_wine_failures() {
    local log=$1
    sed -n '/The following tests FAILED/,$p' "$log"
    grep -E "^[0-9]+: (.*: Failure|\\[  FAILED  \\])" -A6 "$log" | head -n 80 || true
    grep -E "\*\*\*(Failed|Timeout|Exception)|Exit code" -B12 "$log" | head -n 80 || true
}

# A program of the portable copy or the installation: its own DLLs only.
run_alone() {
    WINEDEBUG=-all WINEPATH= "$wine" "$@"
}

source scripts/compiler-cache.sh

step "Linux zk400-sim and velor-cli (the other end of the line, and the results to match)"
mkdir -p "$out"
VELOR_RELEASE_DIR=$host bash scripts/release-build.sh zk400-sim velor-cli >"$out/host.log" 2>&1 ||
    { tail -n 30 "$out/host.log" >&2; fail "building the Linux zk400-sim"; }

step "cross build for Windows"
qt_option=ON
[ $model_only -eq 1 ] && qt_option=OFF
cmake -S . -B "$out/cross" -G Ninja "${cache_launcher[@]}" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVELOR_QT=$qt_option -DVELOR_BENCH=OFF >"$out/cross-configure.log" 2>&1 ||
    { tail -n 30 "$out/cross-configure.log" >&2; fail "configuring the cross build"; }
cmake --build "$out/cross" -j"$(nproc)" >"$out/cross.log" 2>&1 ||
    { grep -m10 -A6 'error' "$out/cross.log" >&2 || tail -n 30 "$out/cross.log" >&2; fail "the cross build"; }

step "wine prefix with $com on zk400-sim"
export WINEPREFIX=$out/wine
new_prefix "$WINEPREFIX"
start_sim "$out/sim-tests.log"
ln -sfn "$sim_pty" "$WINEPREFIX/dosdevices/${com,,}"

step "tests under wine"
export VELOR_TEST_COM=$com
# Qt's own Polish texts (the standard buttons), Debian's as the zip ships them, where
# the tests' Qt looks for them.
if [ $model_only -eq 0 ]; then
    mkdir -p "$VELOR_QT_WIN/translations"
    cp /usr/share/qt6/translations/qtbase_pl.qm "$VELOR_QT_WIN/translations/"
fi
rm -f "$out/ctest-again.log"
if ! ctest --test-dir "$out/cross" -V --timeout 600 >"$out/ctest.log" 2>&1; then
    report_wine_failures "$out/ctest.log" >&2
    # A program that fails again on its own fails the run. One that passes the second
    # time is named here as unsteady under wine, with its first failure above.
    echo "windows.sh: running the failed test programs again" >&2
    ctest --test-dir "$out/cross" -V --timeout 600 --rerun-failed >"$out/ctest-again.log" 2>&1 ||
        { report_wine_failures "$out/ctest-again.log" >&2; fail "tests under wine, twice ($out/ctest-again.log)"; }
    echo "windows.sh: UNSTEADY under wine, passed when run again:" \
        "$(sed -n '/The following tests FAILED/,$p' "$out/ctest.log" | grep -E '^\s+[0-9]+ - ' | tr -s ' \t' ' ')" >&2
fi
grep -E "tests passed|Total Test time" "$out/ctest.log"
# Every program's cases once: from the second run for a program that ran twice.
results=$(cat "$out/ctest.log")
if [ -f "$out/ctest-again.log" ]; then
    again=$(grep -oE "^[0-9]+: " "$out/ctest-again.log" | sort -u | paste -sd'|' || true)
    results=$({
        grep -vE "^(${again:-x})" "$out/ctest.log" || true
        cat "$out/ctest-again.log"
    })
fi
cases=$(grep -E "^[0-9]+: \[  PASSED  \] [0-9]+ test" <<<"$results" | awk '{s += $5} END {print s + 0}' || true)
skipped=$(grep -E "^[0-9]+: \[  SKIPPED \] [A-Za-z]" <<<"$results" | sed 's/^[0-9]*: \[  SKIPPED \] //' | sort -u || true)
echo "$cases test cases passed under wine; skipped: ${skipped:-none}"
if echo "$skipped" | grep -q "ComPortLine"; then fail "the COM port line test did not run against zk400-sim"; fi

if [ $model_only -eq 1 ]; then
    step "done"
    echo "windows.sh: model-only leg passed in $((SECONDS - total_start)) s"
    exit 0
fi

step "serial leg: velor-cli.exe --port $com against zk400-sim, compared with Linux"
cli_win=("$repo/scripts/wine-exec.sh" "$out/cross/velor-cli.exe")
cli_linux=("$host/velor-cli")
leg=$out/serial-leg
rm -rf "$leg" && mkdir -p "$leg/win" "$leg/linux"
"$host/velor-cli" new -o "$leg/config.ksc" >/dev/null || fail "velor-cli new"
# One simulator per side, both fresh: the same requests get the same answers. Each side
# works in its own folder with the same relative names, so that outputs naming a file match.
run_leg() (
    local side=$1 port=$2
    shift 2
    cd "$leg/$side"
    "$@" info --port "$port" >info.txt 2>info.err || exit 1
    # Nobody confirms on the simulator's display: no wait before the verifying read.
    "$@" write --port "$port" --verify --confirm-wait 0 ../config.ksc </dev/null >write.txt 2>write.err || exit 1
    "$@" read --port "$port" -o read.ksc >read.txt 2>read.err || exit 1
    "$@" clock get --port "$port" >clock.txt 2>clock.err || exit 1
)
start_sim "$out/sim-leg.log"
ln -sfn "$sim_pty" "$WINEPREFIX/dosdevices/${com,,}"
# Every spelling of the port opens it.
for spelling in "COM 5" '\\.\COM5' "com5"; do
    "${cli_win[@]}" info --port "$spelling" >/dev/null 2>"$leg/spelling.err" ||
        { cat "$leg/spelling.err" >&2; fail "velor-cli.exe info --port '$spelling'"; }
done
run_leg win "$com" "${cli_win[@]}" || { cat "$leg"/win/*.err >&2; fail "velor-cli.exe against zk400-sim on $com"; }
start_sim "$out/sim-linux.log"
run_leg linux "$sim_pty" "${cli_linux[@]}" || { cat "$leg"/linux/*.err >&2; fail "Linux velor-cli against zk400-sim"; }
for file in info.txt write.txt read.txt read.ksc; do
    # Windows consoles end lines with CR LF.
    cmp -s <(tr -d '\r' <"$leg/win/$file") <(tr -d '\r' <"$leg/linux/$file") ||
        { diff <(tr -d '\r' <"$leg/win/$file") <(tr -d '\r' <"$leg/linux/$file") >&2 || true; fail "$file differs between Windows and Linux"; }
done
grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}' "$leg/win/clock.txt" ||
    fail "clock get printed: $(cat "$leg/win/clock.txt")"
echo "info, write --verify, read -o ($(stat -c %s "$leg/win/read.ksc") bytes) and clock get over $com equal Linux"

step "portable zip"
version=$(sed -n 's/^project(Velor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The programs print it as the device writes versions: 01.04.1.
shown_version=$(awk -F. '{printf "%02d.%02d.%s", $1, $2, $3}' <<<"$version")
name=velor-$version-windows-x64
dist=$out/dist
portable=$dist/$name
rm -rf "$dist" && mkdir -p "$portable"
cp "$out/cross/velor.exe" "$out/cross/velor-cli.exe" "$portable/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6Network Qt6PrintSupport; do
    cp "$VELOR_QT_WIN/bin/$dll.dll" "$portable/"
done
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
cp "$gcc_dlls/libstdc++-6.dll" "$gcc_dlls/libgcc_s_seh-1.dll" /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$portable/"
for plugin in platforms/qwindows styles/qwindowsvistastyle imageformats/qico imageformats/qgif; do
    mkdir -p "$portable/plugins/$(dirname "$plugin")"
    cp "$VELOR_QT_WIN/plugins/$plugin.dll" "$portable/plugins/$plugin.dll"
done
mkdir -p "$portable/translations"
cp /usr/share/qt6/translations/qtbase_pl.qm "$portable/translations/"
cp packaging/windows/qt.conf "$portable/"
# Licence texts, with line ends a Windows editor shows.
qt_src=$(find "$HOME/.cache/velor/qt-6.4.2-mingw64-work/src" -maxdepth 1 -type d -name 'qt6-base-*' 2>/dev/null | head -n1)
mkdir -p "$portable/licences"
sed 's/$/\r/' LICENSE >"$portable/LICENSE.txt"
sed 's/$/\r/' packaging/windows/README-Windows.txt >"$portable/README.txt"
if [ -n "$qt_src" ]; then
    for text in LGPL-3.0-only GPL-3.0-only GPL-2.0-only Qt-GPL-exception-1.0; do
        sed 's/$/\r/' "$qt_src/LICENSES/$text.txt" >"$portable/licences/Qt-$text.txt"
    done
else
    sed 's/$/\r/' /usr/share/common-licenses/LGPL-3 >"$portable/licences/Qt-LGPL-3.0-only.txt"
    sed 's/$/\r/' /usr/share/common-licenses/GPL-3 >"$portable/licences/Qt-GPL-3.0-only.txt"
fi
sed 's/$/\r/' /usr/share/doc/gcc-mingw-w64-base/copyright >"$portable/licences/GCC-runtime.txt" 2>/dev/null ||
    sed 's/$/\r/' /usr/share/common-licenses/GPL-3 >"$portable/licences/GCC-runtime.txt"
sed 's/$/\r/' /usr/share/doc/mingw-w64-common/copyright >"$portable/licences/mingw-w64.txt" 2>/dev/null || true
(cd "$dist" && rm -f "$name.zip" && zip -qr9 "$name.zip" "$name") || fail "zip"

step "the portable copy starts from its own folder"
run_alone "$portable/velor-cli.exe" --version >"$out/portable-version.txt" 2>&1 ||
    { cat "$out/portable-version.txt" >&2; fail "velor-cli.exe --version from the portable folder"; }
grep -qF "velor-cli $shown_version" "$out/portable-version.txt" || fail "portable --version printed: $(cat "$out/portable-version.txt")"

step "NSIS installer"
list=$out/nsis
mkdir -p "$list"
: >"$list/files.nsh" && : >"$list/unfiles.nsh" && : >"$list/undirs.nsh"
(cd "$portable" && find . -type d ! -name . | sed 's#^\./##' | sort) | while read -r dir; do
    echo "CreateDirectory \"\$INSTDIR\\${dir//\//\\}\"" >>"$list/files.nsh"
done
(cd "$portable" && find . -type f | sed 's#^\./##' | sort) | while read -r file; do
    win=${file//\//\\}
    echo "File \"/oname=$win\" \"$portable/$file\"" >>"$list/files.nsh"
    echo "Delete \"\$INSTDIR\\$win\"" >>"$list/unfiles.nsh"
done
(cd "$portable" && find . -mindepth 1 -type d | sed 's#^\./##' | sort -r) | while read -r dir; do
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\"" >>"$list/undirs.nsh"
done
installer=$dist/velor-$version-setup-x64.exe
(cd packaging/windows && makensis -V2 -DVERSION="$version" -DSOURCE="$portable" -DOUTFILE="$installer" \
    -DFILELIST="$list/files.nsh" -DUNFILELIST="$list/unfiles.nsh" -DUNDIRLIST="$list/undirs.nsh" velor.nsi) \
    >"$out/makensis.log" 2>&1 || { tail -n 20 "$out/makensis.log" >&2; fail "makensis"; }

step "installer under wine: silent install, the installed velor-cli, uninstall"
export WINEPREFIX=$out/wine-install
new_prefix "$WINEPREFIX"
target='C:\Program Files\Velor'
unix_target=$WINEPREFIX/drive_c/Program\ Files/Velor
"$repo/scripts/wine-exec.sh" "$installer" /S "/D=$target" || fail "silent install"
[ -f "$unix_target/velor.exe" ] || fail "velor.exe not installed"
cmp -s <(cd "$portable" && find . -type f | sort) <(cd "$unix_target" && find . -type f ! -name uninstall.exe | sort) ||
    fail "the installed files differ from the portable copy"
[ -n "$(find "$WINEPREFIX/drive_c" -name Velor.lnk)" ] || fail "no Start-menu entry"
WINEDEBUG=-all "$wine" reg query 'HKLM\Software\Classes\Velor.Configuration\shell\open\command' 2>/dev/null |
    tr -d '\r' | grep -qF '"C:\Program Files\Velor\velor.exe" "%1"' || fail "no .ksc association"
installed_version=$(run_alone "$target\\velor-cli.exe" --version 2>&1 | tr -d '\r') ||
    fail "the installed velor-cli.exe --version: $installed_version"
echo "$installed_version" | grep -qF "velor-cli $shown_version" || fail "the installed velor-cli.exe printed: $installed_version"
"$repo/scripts/wine-exec.sh" "$target\\uninstall.exe" /S || fail "silent uninstall"
# The uninstaller goes on from a copy of itself: wait for it to finish.
for _ in $(seq 600); do
    [ -e "$unix_target" ] && [ -n "$(ls -A "$unix_target")" ] || break
    sleep 0.1
done
[ ! -e "$unix_target" ] || [ -z "$(ls -A "$unix_target")" ] ||
    fail "the uninstaller left: $(cd "$unix_target" && find . | head)"
if WINEDEBUG=-all "$wine" reg query 'HKLM\Software\Classes\.ksc' >/dev/null 2>&1; then
    fail "the uninstaller left the .ksc association"
fi
echo "installed, ran the installed velor-cli.exe ($installed_version), uninstalled: nothing left"

step "done"
echo "zip:       $dist/$name.zip ($(stat -c %s "$dist/$name.zip") bytes)"
echo "installer: $installer ($(stat -c %s "$installer") bytes)"
echo "windows.sh: passed in $((SECONDS - total_start)) s"
