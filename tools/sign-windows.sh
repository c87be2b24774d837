#!/usr/bin/env bash
# Authenticode-signs Windows programs in place (osslsigncode), with the
# certificate the environment names:
#   VELNOR_SIGN_PKCS12=file.p12 [VELNOR_SIGN_PASSWORD=...]       or
#   VELNOR_SIGN_CERT=chain.pem VELNOR_SIGN_KEY=key.pem [VELNOR_SIGN_PASSWORD=...]
#   VELNOR_SIGN_TIMESTAMP_URL=http://...   an RFC 3161 time-stamp server; left
#                                          out, the signature has no timestamp
#   tools/sign-windows.sh FILE...
# With no certificate named it signs nothing and says so: development builds
# stay unsigned.  The build calls it on the stripped programs, and makensis
# on the uninstaller and the setup (src/win/installer.nsi).  Neither the
# password nor the key is ever printed.
set -euo pipefail

if [[ -z ${VELNOR_SIGN_PKCS12:-} && -z ${VELNOR_SIGN_CERT:-} ]]; then
  echo "sign-windows: no certificate named (VELNOR_SIGN_PKCS12 or VELNOR_SIGN_CERT): left unsigned"
  exit 0
fi
command -v osslsigncode > /dev/null ||
  { echo "sign-windows: osslsigncode is missing (tools/install-deps.sh --windows)" >&2; exit 1; }

if [[ -n ${VELNOR_SIGN_PKCS12:-} ]]; then
  [[ -r $VELNOR_SIGN_PKCS12 ]] ||
    { echo "sign-windows: cannot read VELNOR_SIGN_PKCS12 ($VELNOR_SIGN_PKCS12)" >&2; exit 1; }
  credentials=(-pkcs12 "$VELNOR_SIGN_PKCS12")
else
  [[ -n ${VELNOR_SIGN_KEY:-} ]] ||
    { echo "sign-windows: VELNOR_SIGN_CERT needs VELNOR_SIGN_KEY" >&2; exit 1; }
  for file in "$VELNOR_SIGN_CERT" "$VELNOR_SIGN_KEY"; do
    [[ -r $file ]] || { echo "sign-windows: cannot read $file" >&2; exit 1; }
  done
  credentials=(-certs "$VELNOR_SIGN_CERT" -key "$VELNOR_SIGN_KEY")
fi
# The password through a pipe of its own (fd 3), never on a command line.
[[ -n ${VELNOR_SIGN_PASSWORD:-} ]] && credentials+=(-readpass /dev/fd/3)
timestamp=()
[[ -n ${VELNOR_SIGN_TIMESTAMP_URL:-} ]] && timestamp=(-ts "$VELNOR_SIGN_TIMESTAMP_URL")

for file in "$@"; do
  signed=$file.signing
  rm -f "$signed"
  # osslsigncode's own messages can quote what it was given: only its
  # verdict is shown.
  if ! log=$(osslsigncode sign "${credentials[@]}" -h sha256 -n "velnor Dictionary" \
               "${timestamp[@]}" -in "$file" -out "$signed" 2>&1 \
               3< <(printf '%s' "${VELNOR_SIGN_PASSWORD:-}")); then
    rm -f "$signed"
    echo "sign-windows: signing ${file##*/} failed:" >&2
    grep -iE 'error|fail|unable|invalid' <<< "$log" | grep -viE 'pass|key' | head -n 5 >&2 || true
    exit 1
  fi
  mv -f "$signed" "$file"
  echo "sign-windows: signed ${file##*/}${timestamp:+ (timestamped)}"
done
