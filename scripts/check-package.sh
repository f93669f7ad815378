#!/usr/bin/env bash
# Builds the package and checks what it holds: the programs, the desktop entry (validated),
# icons, file types, AppStream data (validated), gzipped manual pages and completion.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(bash scripts/package.sh "$@" | tail -n1)
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
status=0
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
    /usr/share/doc/velor/copyright; do
    grep -qx "$path" <<<"$contents" || { echo "package lacks $path"; status=1; }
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
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || { echo "package depends on no Qt: $depends"; status=1; }
[ $status -eq 0 ] && echo "package ok: $(basename "$deb")"
exit $status
