#!/usr/bin/env python3
"""Which words a new headword takes from their base form.

Lookup tries a word's own entry, then its base forms, then shortens it; a new
short headword can therefore answer an inflected form in place of its real
base: with "Di" a headword, "died" undoes -ed to "di" before -d to "die".
This compiles an earlier dictionary source (a TSV, or a git revision of
data/en-fa.tsv) into a temporary folder, looks up every word of Debian's
wamerican and wbritish spelling lists (names too), in lower case, in it and in
the current build, and prints each word the earlier one answered with its own
entry or a base form and the current one answers with a shorter form or not at
all.

  bench/base_form_changes.py REVISION_OR_TSV [--velnor-dict BIN] [--dict DIR]
"""

import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

import word_coverage


def earlier_source(spec, here, folder):
    if Path(spec).is_file():
        return spec
    path = Path(folder) / "earlier.tsv"
    text = subprocess.run(["git", "-C", str(here), "show", f"{spec}:data/en-fa.tsv"],
                          check=True, capture_output=True).stdout
    path.write_bytes(text)
    return str(path)


def answers(binary, folder, words):
    command = [binary, "lookup", "--tsv"] + (["--dict", folder] if folder else [])
    out = subprocess.run(command, input="\n".join(words) + "\n", capture_output=True,
                         text=True, encoding="latin-1", check=True).stdout.split("\n")
    return {w: word_coverage.unescape(line.split("\t")[1]) for w, line in zip(words, out)}


def main():
    here = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("earlier", help="a git revision or a dictionary source TSV")
    parser.add_argument("--velnor-dict", default=str(here / "build" / "bin" / "velnor-dict"))
    parser.add_argument("--dict", default=None, help="current dictionary folder (default: the program's)")
    args = parser.parse_args()

    known = word_coverage.spelling_words()
    if not known:
        print("wamerican and wbritish are not installed")
        return 1
    words = sorted(w for w in known if re.fullmatch(r"[a-z][a-z']*", w))
    with tempfile.TemporaryDirectory(prefix="velnor-earlier-") as folder:
        source = earlier_source(args.earlier, here, folder)
        subprocess.run([args.velnor_dict, "build", source, folder], check=True,
                       stdout=subprocess.DEVNULL)
        found_before = word_coverage.lookup(args.velnor_dict, folder, words)
        before = answers(args.velnor_dict, folder, words)
    found_now = word_coverage.lookup(args.velnor_dict, args.dict, words)
    now = answers(args.velnor_dict, args.dict, words)
    changed = [w for w in words if found_before[w][0] and before[w] != now[w]
               and (not found_now[w][0] or len(now[w]) < len(before[w]))]
    for w in changed:
        print(f"{w}: {before[w]} -> {now[w]}")
    print(f"{len(changed)} words lost their base form")
    return 0


if __name__ == "__main__":
    sys.exit(main())
