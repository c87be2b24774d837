#!/usr/bin/env bash
# Installs, from Debian's archive, what velnor Dictionary needs to build, run
# and be tested.  Safe to run again: it installs only what is missing.
#   tools/install-deps.sh          build, run and test
#   tools/install-deps.sh --bench  also the peers the benchmarks compare with
#   tools/install-deps.sh --kde    also a headless KWin for the KDE hot-key test
#                                  (about 125 packages; the test skips without it)
#   tools/install-deps.sh --windows  also mingw-w64 and Wine, for the Windows
#                                  cross-build (tools/build-windows.sh)
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libxcb1-dev libxcb-xtest0-dev libxcb-keysyms1-dev libxcb-xkb-dev
  libfribidi-dev libfontconfig-dev fonts-dejavu-core zlib1g-dev
  # a real dictionary no one here wrote, imported whole by the import tests
  dict-freedict-eng-ara
  # checks of the desktop metadata, and GLib's launcher that starts entries
  desktop-file-utils appstream libglib2.0-bin python3-gi gir1.2-glib-2.0
  # the test font (a renamed face) and the Debian package with its checks
  python3 python3-fonttools fontconfig dpkg-dev fakeroot lintian
  # desktop tests: a real X server, a window manager, a tray, a user's hands,
  # a notification server
  xvfb openbox trayer xdotool xclip x11-utils imagemagick wmctrl dunst
  # builds stopped at a chosen system call
  strace
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-14-dev
  # word capture over real programs: a terminal, GTK, Tk, a grabbing client,
  # the keyboard's state and layouts
  xterm zenity tk python3-xlib xinput x11-xkb-utils
  # Wayland: the protocol client library, keymaps, and a headless sway session
  # with XWayland, a tray (swaybar), a terminal, clipboard tools and screenshots
  libwayland-dev libxkbcommon-dev wayland-protocols qt6-wayland
  sway xwayland foot wl-clipboard grim dbus
  # hot keys on Wayland desktops: KDE's over D-Bus, GNOME's settings through
  # GIO, tested against GNOME's real schema and on a private session bus
  libglib2.0-dev gnome-settings-daemon-common dbus-daemon
  # GNOME's compositor, headless, for the route that reads the selection
  # once our window has the focus
  mutter
  # terminals known only by what they are, not by their window class
  termit pterm
)
for option in "$@"; do
  case "$option" in
    --bench) packages+=(sdcv goldendict hyperfine time python3 npm wamerican wbritish) ;;
    # a headless KWin with kglobalaccel, its key-injection protocol, the
    # service cache that lets our test tool inject keys, Qt 5's Wayland
    # plugin that KWin's helpers need
    --kde) packages+=(kwin-wayland plasma-wayland-protocols libkf5service-bin libwayland-dev
                      libwayland-bin qtwayland5) ;;
    # the -posix compilers (the -win32 ones lack std::thread), zlib for
    # Windows, Wine 64-bit to run the tests, and what unpacks FriBidi's
    # Debian source, osslsigncode that signs the programs and the setup
    --windows) packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 dpkg-dev fontforge nsis
                          osslsigncode openssl
                          cmake ninja-build pkg-config libgtest-dev) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
