#!/usr/bin/env bash
# Builds the package and checks what it holds: the programs, the desktop entry (validated),
# icons, file types, AppStream data (validated), gzipped manual pages and completion,
# the documentation; lintian finds no error; the control fields read well; the programs
# are hardened and have no run path; an installed velor run as root writes nothing
# under /usr; `velor --help` needs no display; every file a manual page names is shipped.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(bash scripts/package.sh "$@" | tail -n1)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
status=0
fail() { echo "package: $*"; status=1; }
for path in \
    /usr/bin/velor /usr/bin/velor-cli /usr/bin/zk400-sim \
    /usr/share/applications/org.velor.Velor.desktop \
    /usr/share/metainfo/org.velor.Velor.metainfo.xml \
    /usr/share/mime/packages/velor.xml \
    /usr/share/icons/hicolor/scalable/apps/velor.svg \
    /usr/share/icons/hicolor/16x16/apps/velor.png \
    /usr/share/icons/hicolor/48x48/apps/velor.png \
    /usr/share/icons/hicolor/256x256/apps/velor.png \
    /usr/share/man/man1/velor.1.gz /usr/share/man/man1/velor-cli.1.gz /usr/share/man/man1/zk400-sim.1.gz \
    /usr/share/bash-completion/completions/velor-cli \
    /usr/share/doc/velor/copyright /usr/share/doc/velor/changelog.Debian.gz /usr/share/doc/velor/changelog.gz \
    /usr/share/doc/velor/README.md /usr/share/doc/velor/velor-config.schema.json; do
    grep -qx "$path" <<<"$contents" || fail "lacks $path"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
desktop-file-validate "$work/usr/share/applications/org.velor.Velor.desktop" || status=1
appstreamcli validate --no-net "$work/usr/share/metainfo/org.velor.Velor.metainfo.xml" >/dev/null \
    || { appstreamcli validate --no-net "$work/usr/share/metainfo/org.velor.Velor.metainfo.xml"; status=1; }
for page in "$work"/usr/share/man/man1/*.gz; do
    gzip -t "$page" || status=1
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$work/usr/share/doc/velor/copyright" || fail "copyright is not in the machine-readable format"

# Control fields.
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "depends on no Qt: $depends"
grep -q qt6-translations-l10n <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "does not recommend qt6-translations-l10n"
while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*\; ]] && fail "Description line starts with \";\": $line"
    [ ${#line} -le 80 ] || fail "Description line longer than 80 characters: $line"
done < <(dpkg-deb -f "$deb" Description)
grep -q '@localhost' <<<"$(dpkg-deb -f "$deb" Maintainer)" && fail "maintainer address at localhost"

# Hardening (dpkg-buildflags) and no run path in the programs.
for program in velor velor-cli zk400-sim; do
    binary="$work/usr/bin/$program"
    dynamic=$(readelf -d "$binary")
    grep -qE 'RUNPATH|RPATH' <<<"$dynamic" && fail "$program has a run path: $(grep -E 'RUNPATH|RPATH' <<<"$dynamic")"
    grep -q 'BIND_NOW' <<<"$dynamic" || fail "$program is not linked with BIND_NOW"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program has no read-only relocations"
    readelf -sW --dyn-syms "$binary" | grep -q '__stack_chk_fail' || fail "$program has no stack protector"
    readelf -sW --dyn-syms "$binary" | grep -qE '__[a-z_]+_chk@' || fail "$program is not fortified"
done

# Lintian's errors fail the package; its other findings are shown.
lintian --fail-on error --no-tag-display-limit "$deb" || fail "lintian reports errors"

# The usage needs no display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/usr/bin/velor" --help >"$work/help.txt" 2>&1 \
    || { cat "$work/help.txt"; fail "velor --help without a display does not exit 0"; }
grep -q '^Usage: ' "$work/help.txt" || fail "velor --help prints no usage"

# Run as root from /usr/bin, velor keeps its preferences in the user's folder. The
# package's /usr/bin is mounted over the system's in a mount namespace of its own, so
# anything written to /usr/bin lands in the extracted tree.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    home="$work/home"
    mkdir -p "$home"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
        unshare -m sh -c "mount --bind '$work/usr/bin' /usr/bin && exec /usr/bin/velor --quit-after-show" \
        >"$work/run.txt" 2>&1 || { cat "$work/run.txt"; fail "velor did not run from /usr/bin"; }
    written=$(find "$work/usr" -newer "$work/help.txt" -type f)
    [ -z "$written" ] || fail "the root run wrote under /usr: $written"
    [ -f "$home/.config/velor/velor.ini" ] || fail "the root run kept no preferences in the user's folder"
else
    echo "package: the root run is checked as root with mount namespaces only; skipped"
fi

# Every file a manual page names under /usr is in the package.
for page in "$work"/usr/share/man/man1/*.gz; do
    for path in $(zcat "$page" | sed 's/\\-/-/g' | grep -oE '/usr/[A-Za-z0-9._/-]*[A-Za-z0-9_]' | sort -u); do
        grep -qx "$path" <<<"$contents" || fail "$(basename "$page" .gz) names $path, which is not in the package"
    done
done

[ $status -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $status
