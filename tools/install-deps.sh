#!/usr/bin/env bash
# Installs, from Debian's archive, what velnor Dictionary needs to build, run
# and be tested.  Safe to run again: it installs only what is missing.
#   tools/install-deps.sh          build, run and test
#   tools/install-deps.sh --bench  also the peers the benchmarks compare with
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev
  libfribidi-dev libfontconfig-dev fonts-dejavu-core
  # checks of the desktop metadata
  desktop-file-utils appstream
  # desktop tests: a real X server, a window manager, a tray, a user's hands
  xvfb openbox trayer xdotool xclip x11-utils imagemagick wmctrl
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(sdcv goldendict hyperfine time python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
