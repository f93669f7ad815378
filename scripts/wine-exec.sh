#!/usr/bin/env bash
# Runs a Windows program of the cross build under wine: the emulator ctest and
# the Windows scripts use. WINEPREFIX must name a prefix made by wineboot; the
# Qt and mingw-w64 runtime DLLs are found through WINEPATH.
set -euo pipefail
: "${WINEPREFIX:?wine-exec: set WINEPREFIX (scripts/windows.sh makes one)}"
qt=${VELOR_QT_WIN:-$HOME/.cache/velor/qt-6.4.2-mingw64}
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEPATH="Z:${qt//\//\\}\\bin;Z:${gcc_dlls//\//\\};Z:\\usr\\x86_64-w64-mingw32\\lib"
# No display: Qt draws offscreen, with the DejaVu fonts (without fonts text is boxes).
# Both spellings: wine may hand QT_ variables over only with the WINE prefix.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:\\usr\\share\\fonts\\truetype\\dejavu}
export WINEQT_QPA_PLATFORM=$QT_QPA_PLATFORM WINEQT_QPA_FONTDIR=$QT_QPA_FONTDIR
exec /usr/lib/wine/wine64 "$@"
