#!/usr/bin/env bash
# A picture of velor.exe as Windows draws it (the native platform and style), run
# under wine on a virtual display from the portable copy that scripts/windows.sh made.
#   scripts/windows-screenshot.sh [OUT.png [pl|en]]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-windows/velor-windows.png}")
language=${2:-en}
portable=$(find build-windows/dist -maxdepth 1 -type d -name 'velor-*-windows-x64' | head -n1)
[ -n "$portable" ] || { echo "windows-screenshot.sh: no portable copy: run scripts/windows.sh first" >&2; exit 1; }
bash scripts/install-packages.sh xvfb xauth xdotool x11-apps wine wine64 python3

work=$(mktemp -d)
trap 'WINEPREFIX=$work/wine /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
cp -r "$portable" "$work/velor"
# The portable copy keeps its preferences beside the program: the interface language.
printf '[Locale]\r\nProgramLanguage=%d\r\n' "$([ "$language" = pl ] && echo 0 || echo 1)" >"$work/velor/velor.ini"

export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -euo pipefail
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wine64 "$1/velor/velor.exe" >/dev/null 2>&1 &
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --name "^Velor v\\. " 2>/dev/null | head -n1) && [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "${window:-}" ] || { echo "windows-screenshot.sh: the window did not appear" >&2; exit 1; }
    sleep 3  # the first paint and the port list
    xwd -silent -id "$window" >"$1/window.xwd"
    /usr/lib/wine/wineserver -k
' _ "$work"

# XWD (32 bits per pixel, as a 24-bit X server writes) to PNG.
python3 - "$work/window.xwd" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", data[:100])
header_size, width, height = fields[0], fields[4], fields[5]
byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
if bits_per_pixel != 32:
    sys.exit("windows-screenshot.sh: %d bits per pixel, 32 expected" % bits_per_pixel)
pixels = data[header_size + 12 * ncolors:]
rows = []
for y in range(height):
    line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
    if byte_order == 0:  # B G R X
        rgb = bytes(b for i in range(0, len(line), 4) for b in (line[i + 2], line[i + 1], line[i]))
    else:  # X R G B
        rgb = bytes(b for i in range(0, len(line), 4) for b in (line[i + 1], line[i + 2], line[i + 3]))
    rows.append(b"\0" + rgb)
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
print("%s: %dx%d" % (sys.argv[2], width, height))
PY
