#!/usr/bin/env bash
# Writes src/win/velnor.ico, the Windows program's icon, from the icon the
# Linux build draws (src/ui/tray_icon_image.cpp through data/write_icons):
# the same drawing at 16, 20, 24, 32, 40, 48, 64 and 256 pixels in one file.
# The .ico is kept in the repository because the Windows build has no Qt to
# draw it with; run this again when the drawing changes.
#   tools/make-windows-icon.sh [LINUX_BUILD_DIR]     (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
write_icons=${1:-build}/bin/write_icons
[[ -x $write_icons ]] || { echo "no $write_icons: build the Linux tree first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 20 24 32 40 48 64 256)
"$write_icons" "$work" velnor "${sizes[@]}"
pngs=()
for size in "${sizes[@]}"; do pngs+=("$work/${size}x${size}/apps/velnor.png"); done
# ImageMagick keeps each size as drawn: bitmaps below 256, PNG at 256.
convert "${pngs[@]}" src/win/velnor.ico
identify src/win/velnor.ico
