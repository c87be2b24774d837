#!/usr/bin/env bash
# Cross-builds velnor Dictionary for 64-bit Windows (dic_velnor.exe,
# velnor-dict.exe, the starter dictionary and the core's unit tests), runs
# those tests under Wine, one Wine process per test program, then
# dic_velnor.exe on a private X server (tests/e2e/windows_desktop_test.sh).
#   tools/build-windows.sh [BUILD_DIR]     (default build-windows)
# Installs what is missing first.  FriBidi, which Debian does not ship for
# Windows, is built from its Debian source; googletest from /usr/src.  Both go
# into BUILD_DIR/deps, as does a private Wine prefix: nothing is written into
# the user's own Wine setup or desktop menus.  The unit tests need no X server;
# the desktop test starts one of its own.
#   VELNOR_WINDOWS_TESTS=0           build only
#   VELNOR_WINDOWS_DESKTOP_TESTS=0   no desktop or tray menu test
# The installer (NSIS) is tested silently under Wine after the unit tests.
# The programs, the uninstaller and the setup are Authenticode-signed with
# the certificate the VELNOR_SIGN_* variables name (tools/sign-windows.sh;
# VELNOR_SIGN_CA_FILE is what the signatures are verified against), or, with
# none named, with a throwaway test certificate made here.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$(realpath -m "${1:-build-windows}")
deps=$build/deps
sysroot=$deps/sysroot
jobs=$(nproc)
start=$SECONDS

tools/install-deps.sh --windows

export WINEPREFIX=$deps/wineprefix WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$deps"

# FriBidi from Debian's source package, through an apt configuration of our
# own (the machine's may have no deb-src line, and stays as it is).
if [[ ! -f $sysroot/lib/libfribidi.a ]]; then
  echo "== FriBidi for Windows"
  apt_dir=$deps/apt
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$deps/fribidi"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
    > "$apt_dir/sources.list"
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
               -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
               -o APT::Sandbox::User=root)
  apt-get "${apt_options[@]}" -q update
  (cd "$deps/fribidi" && rm -rf ./*/ && apt-get "${apt_options[@]}" -q source fribidi)
  fribidi_source=$(find "$deps/fribidi" -mindepth 1 -maxdepth 1 -type d -name 'fribidi-*' | head -n 1)
  (cd "$fribidi_source" &&
   ./configure -q --host=x86_64-w64-mingw32 --prefix="$sysroot" --enable-static --disable-shared \
     --disable-docs CC=x86_64-w64-mingw32-gcc-posix &&
   make -s -j "$jobs" && make -s install)
fi

# googletest, with the same compilers as the tests.
if [[ ! -f $sysroot/lib/libgtest.a ]]; then
  echo "== googletest for Windows"
  cmake -S /usr/src/googletest -B "$deps/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -Dgtest_disable_pthreads=OFF > "$deps/googletest.log"
  cmake --build "$deps/googletest" -j "$jobs" >> "$deps/googletest.log"
  cmake --install "$deps/googletest" >> "$deps/googletest.log"
fi

# The Wine prefix, its folders real ones rather than links into $HOME.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  echo "== Wine prefix"
  wineboot -i > "$deps/wineboot.log" 2>&1
  wineserver -w
  for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [[ -L $link ]] && rm "$link" && mkdir "$link"
  done
fi

# A certificate of our own for the signatures, where no real one is named:
# self-signed for code signing, new on every run, its password random.
if [[ -z ${VELNOR_SIGN_PKCS12:-} && -z ${VELNOR_SIGN_CERT:-} ]]; then
  signing=$build/test-signing
  rm -rf "$signing" && mkdir -p "$signing" && chmod 700 "$signing"
  VELNOR_SIGN_PASSWORD=$(openssl rand -hex 16)
  (umask 077
   openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -nodes -keyout "$signing/key.pem" \
     -out "$signing/cert.pem" -subj "/CN=velnor test code signing/O=velnor" \
     -addext "extendedKeyUsage=critical,codeSigning" -addext "keyUsage=critical,digitalSignature" \
     -addext "basicConstraints=critical,CA:FALSE" 2> /dev/null
   openssl pkcs12 -export -in "$signing/cert.pem" -inkey "$signing/key.pem" \
     -out "$signing/test.p12" -passout fd:3 3< <(printf '%s' "$VELNOR_SIGN_PASSWORD"))
  rm "$signing/key.pem"
  export VELNOR_SIGN_PKCS12=$signing/test.p12 VELNOR_SIGN_PASSWORD
  export VELNOR_SIGN_CA_FILE=$signing/cert.pem
  echo "== signing with a test certificate ($signing/cert.pem)"
fi
# The setup is made again, so that it carries this run's signatures.
rm -f "$build"/velnor-dictionary-*-setup.exe

echo "== cross build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELNOR_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DVELNOR_WINDOWS_SYSROOT="$sysroot" > "$build/configure.log"
cmake --build "$build" -j "$jobs"

# Only system DLLs: everything else is linked in.
for exe in "$build"/bin/*.exe; do
  if x86_64-w64-mingw32-objdump -p "$exe" | grep 'DLL Name' |
      grep -viE 'kernel32|user32|gdi32|shell32|ole32|advapi32|comctl32|msvcrt|ws2_32|api-ms-win' ; then
    echo "${exe##*/} needs a DLL that Windows does not have"; exit 1
  fi
done
echo "== built in $((SECONDS - start)) s"

# velnor-dict.exe compiled the starter dictionary under Wine: the same bytes
# as the Linux build's velnor-dict, where there is one to compare with.
linux_bin=${VELNOR_LINUX_BUILD:-build}/bin
if [[ -x $linux_bin/velnor-dict ]]; then
  linux_data=$(mktemp -d)
  "$linux_bin/velnor-dict" build data/en-fa.tsv "$linux_data" > /dev/null
  for file in Data.Idx Data.dat; do
    if cmp "$linux_data/$file" "$build/bin/$file"; then
      echo "$file: the same bytes as on Linux ($(stat -c %s "$build/bin/$file") bytes)"
    else
      echo "$file differs from the Linux build's"; status_data=1
    fi
  done
  rm -rf "$linux_data"
  [[ ${status_data:-0} == 0 ]] || exit 1
else
  echo "(no Linux build in $linux_bin to compare the starter dictionary with)"
fi

[[ ${VELNOR_WINDOWS_TESTS:-1} == 0 ]] && exit 0
echo "== the core's unit tests under $(wine --version)"
# One Wine server for all of them, kept running in between: no program
# starts while the server of the last one is shutting down.
wineserver -k 2> /dev/null || true
wineserver -p
status=0 passed=0 failed=0 skipped=0
for exe in "$build"/bin/*_tests.exe; do
  name=${exe##*/}
  log=$build/${name%.exe}.log
  if (cd "$build" && timeout 600 wine "$exe" --gtest_brief=1 > "$log" 2>&1); then :; else
    status=1; echo "-- $name failed:"; grep -E '^\[  FAILED  \]|Failure|error' "$log" | head -n 40
  fi
  tr -d '\r' < "$log" | grep -E '^\[ +(PASSED|SKIPPED) +\] [0-9]+ test' > "$log.sum" || true
  p=$(awk '/PASSED/ {print $4}' "$log.sum"); s=$(awk '/SKIPPED/ {print $4}' "$log.sum")
  # Each failed case has a line of its own, even in brief output.
  f=$(tr -d '\r' < "$log" | grep -cE '^\[  FAILED  \] [[:alnum:]_/]+\.[[:alnum:]_/]+ \(' || true)
  [[ -z $p && $f == 0 ]] && { status=1; echo "-- $name ran no test"; }
  echo "$name: ${p:-0} passed, ${s:-0} skipped, ${f:-0} failed"
  passed=$((passed + ${p:-0})) skipped=$((skipped + ${s:-0})) failed=$((failed + ${f:-0}))
done
wineserver -k || true

# run_script TITLE SUMMARY SCRIPT ARGS...: one of the scripts that drive the
# programs under Wine, which ends by printing "SUMMARY: N passed, M failed".
run_script() {
  local title=$1 summary_name=$2 script=$3 started=$SECONDS log summary p f
  shift 3
  echo "== $title"
  log=$build/${script%.sh}.log
  if ! timeout 300 "tests/e2e/$script" "$@" > "$log" 2>&1; then
    status=1; echo "-- $script failed:"; grep -vE '^ok: ' "$log" | tail -n 40
  fi
  summary=$(sed -nE "s/^$summary_name: ([0-9]+) passed, ([0-9]+) failed\$/\1 \2/p" "$log")
  [[ -z $summary ]] && { status=1; echo "-- $script ran no case"; }
  read -r p f <<< "$summary"
  echo "$script: ${p:-0} passed, ${f:-0} failed ($((SECONDS - started)) s)"
  passed=$((passed + ${p:-0})) failed=$((failed + ${f:-0}))
  wineserver -k || true
}

# The installer, silently in, over the running program, and out again.
setup=$(find "$build" -maxdepth 1 -name 'velnor-dictionary-*-setup.exe' | head -n 1)
if [[ -n $setup ]]; then
  run_script "${setup##*/} under Wine" "windows installer" windows_installer_test.sh \
    "$build/bin" "$setup"
else
  status=1; echo "-- no installer was built (makensis missing?)"
fi

# The signatures of what ships, and what Windows reads from the headers.
if [[ -n $setup ]]; then
  run_script "signatures and headers" "windows signing" windows_signing_test.sh \
    "$build/bin" "$build/installer-stage" "$setup" \
    "${VELNOR_SIGN_CA_FILE:-/etc/ssl/certs/ca-certificates.crt}"
fi

if [[ ${VELNOR_WINDOWS_DESKTOP_TESTS:-1} == 1 ]]; then
  # dic_velnor.exe on a private X server, driven as a user would.
  run_script "dic_velnor.exe on a desktop under Wine" "windows desktop" \
    windows_desktop_test.sh "$build/bin"
  # The user's clipboard kept against hung owners, slow listeners and metafiles.
  run_script "the clipboard across a capture under Wine" "windows clipboard" \
    windows_clipboard_test.sh "$build/bin"
  # The hot keys: one with Alt over notepad, and over terminals.
  run_script "the lookup hot keys over other programs under Wine" "windows hot keys" \
    windows_hot_key_test.sh "$build/bin"
  # The tray menu and the scaled window, with Wine's own tray (a click there
  # always reaches the icon).
  run_script "the tray menu and the window at 150 % under Wine" "windows tray menu" \
    windows_tray_menu_test.sh "$build/bin"
fi
echo "== under Wine: $passed passed, $skipped skipped, $failed failed ($((SECONDS - start)) s in all)"
exit $status
