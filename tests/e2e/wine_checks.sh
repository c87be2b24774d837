# What the scripts that drive our Windows programs under Wine share: Wine
# kept quiet and out of the user's menus, a count of the cases, and the
# probe that asks Windows what it shows.  Sourced with BIN set to the folder
# of the programs and WINEPREFIX to the build's private prefix.
: "${WINEPREFIX:?WINEPREFIX names the private Wine prefix}"
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
passed=0 failed=0
check() {  # check NAME COMMAND...: one case
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
probe() { wine "$BIN/win_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
# shell_folder CSIDL: a shell folder of the prefix, asked again while Wine is still
# starting its session and answers nothing; the test ends when it never does.
shell_folder() {
  local path
  for _ in 1 2 3 4 5; do
    path=$(probe folder "$1")
    [[ -n $path ]] && echo "$path" && return 0
    sleep 1
  done
  echo "FAIL: Wine names no shell folder $1" >&2
  exit 1
}
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
