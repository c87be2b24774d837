#!/usr/bin/env bash
# What Windows reads from our programs' headers and resources before it runs
# them: both programs Terminal Server aware (objdump -p), the window's
# manifest long-path aware, its version resource naming the company and the
# copyright beside the fields it had; and the Authenticode signatures of the
# four files that ship, the two programs, the setup and the uninstaller the
# setup writes (installed silently under Wine), verified against CA_FILE.
# A signed file changed by one byte no longer verifies, and the signing
# script shows neither the password nor the key.
#   windows_signing_test.sh BIN_DIR STAGE_DIR SETUP_EXE CA_FILE
# BIN_DIR is the build's, STAGE_DIR what the setup packs (stripped, signed);
# the VELNOR_SIGN_* variables name the certificate (tools/sign-windows.sh).
set -euo pipefail
BIN=$(realpath "$1")
STAGE=$(realpath "$2")
SETUP=$(realpath "$3")
CA=$(realpath "$4")
source "$(dirname "$0")/wine_checks.sh"
sign=$(realpath "$(dirname "$0")/../../tools/sign-windows.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

terminal_server_aware() {
  local exe
  for exe in "$BIN"/dic_velnor.exe "$BIN"/velnor-dict.exe "$STAGE"/dic_velnor.exe "$STAGE"/velnor-dict.exe; do
    [[ $(x86_64-w64-mingw32-objdump -p "$exe") == *TERMINAL_SERVICE_AWARE* ]] ||
      { echo "${exe#"$BIN"/}: not Terminal Server aware" >&2; return 1; }
  done
}
check "both programs are Terminal Server aware" terminal_server_aware
long_path_aware() {
  grep -aq '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
    "$BIN/dic_velnor.exe"
}
check "the window's manifest is long-path aware" long_path_aware
version_fields() {
  local strings name
  strings=$(strings -el "$BIN/dic_velnor.exe")
  for name in CompanyName velnor LegalCopyright 'Copyright (C) 2026 velnor' FileDescription \
              InternalName dic_velnor OriginalFilename dic_velnor.exe ProductName 'velnor Dictionary'; do
    grep -qxF "$name" <<< "$strings" || { echo "the version resource has no '$name'" >&2; return 1; }
  done
}
check "the version resource names the company and the copyright, and keeps its fields" version_fields

verifies() { osslsigncode verify -CAfile "$CA" -in "$1" > "$work/verify.log" 2>&1; }
signed() {
  local file
  for file in "$@"; do
    verifies "$file" || { echo "${file##*/}:"; tail -n 5 "$work/verify.log"; return 1; } >&2
  done
}
check "both programs the setup packs are signed" signed "$STAGE/dic_velnor.exe" "$STAGE/velnor-dict.exe"
check "the setup is signed" signed "$SETUP"
# The uninstaller is written by the setup: installed into a folder of its own.
folder='C:\velnor-signing-check'
folder_unix=$(unix_path "$folder")
rm -rf "$folder_unix"
timeout 120 wine "$SETUP" /S "/D=$folder" > /dev/null 2>&1 || true
timeout 60 wineserver -w || true
check "the uninstaller the setup writes is signed" signed "$folder_unix/Uninstall.exe"
[[ -f $folder_unix/Uninstall.exe ]] && timeout 120 wine "$folder_unix/Uninstall.exe" /S > /dev/null 2>&1 || true
timeout 60 wineserver -w || true
rm -rf "$folder_unix"

tampered_fails() {
  cp "$STAGE/velnor-dict.exe" "$work/tampered.exe"
  # A byte of the code, well inside the file and before the signature.
  printf '\x90' | dd of="$work/tampered.exe" bs=1 seek=4096 conv=notrunc status=none
  cmp -s "$STAGE/velnor-dict.exe" "$work/tampered.exe" &&
    printf '\xcc' | dd of="$work/tampered.exe" bs=1 seek=4096 conv=notrunc status=none
  ! verifies "$work/tampered.exe"
}
check "a signed program changed by one byte does not verify" tampered_fails
quiet_about_secrets() {
  local output secret
  cp "$BIN/velnor-dict.exe" "$work/again.exe"
  output=$("$sign" "$work/again.exe" 2>&1) || { echo "$output" >&2; return 1; }
  signed "$work/again.exe" || return 1
  for secret in "${VELNOR_SIGN_PASSWORD:-}" "$(sed -n 2p "${VELNOR_SIGN_KEY:-/dev/null}")"; do
    [[ -z $secret ]] && continue
    grep -qF -- "$secret" <<< "$output" && { echo "the signing script printed a secret" >&2; return 1; }
  done
  # A wrong password fails the signing, and is not shown either.
  [[ -z ${VELNOR_SIGN_PASSWORD:-} ]] && return 0
  output=$(VELNOR_SIGN_PASSWORD="wrong-$RANDOM-password" "$sign" "$work/again.exe" 2>&1) &&
    { echo "signed with a wrong password" >&2; return 1; }
  ! grep -qF 'wrong-' <<< "$output"
}
check "the signing script signs without showing the password or the key" quiet_about_secrets

echo "windows signing: $passed passed, $failed failed"
[[ $failed == 0 ]]
