#!/usr/bin/env bash
# What the package says of itself agrees with what it holds: the description
# counts the starter dictionary's headwords, and the manual page of
# velnor-dict names every command that `velnor-dict --help` lists.
#   package_text_test.sh VELNOR_DICT MAN_PAGE SOURCE_TSV CPACK_CONFIG
set -euo pipefail
VELNOR_DICT=$1 MAN_PAGE=$2 SOURCE_TSV=$3 CPACK_CONFIG=$4
status=0

headwords=$(grep -cv -e '^#' -e '^$' "$SOURCE_TSV")
# printf's grouping depends on the locale: group by hand.
counted=$(echo "$headwords" | sed -E ':a; s/([0-9])([0-9]{3})($|,)/\1,\2\3/; ta')
description=$(grep -A6 'CPACK_PACKAGE_DESCRIPTION "' "$CPACK_CONFIG" | tr '\n' ' ')
if ! grep -q "of $counted English headwords" <<<"$description"; then
  echo "FAIL: the package description does not count $counted headwords: $description" >&2
  status=1
fi

commands=$("$VELNOR_DICT" --help | sed -n 's/^  velnor-dict \([a-z][a-z-]*\).*/\1/p' | sort -u)
[[ -n "$commands" ]] || { echo "FAIL: velnor-dict --help lists no command" >&2; exit 1; }
for command in $commands; do
  if ! grep -qx "\.B $command" "$MAN_PAGE"; then
    echo "FAIL: the manual page of velnor-dict does not name '$command'" >&2
    status=1
  fi
done
[[ $status == 0 ]] && echo PASS
exit $status
