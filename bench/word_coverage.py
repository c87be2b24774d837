#!/usr/bin/env python3
"""How many of the words readers meet the dictionary answers.

Reads a frequency-ordered English word list at run time (by default the npm
package popular-english-words, installed into a temporary folder; the list is
never kept in the repository), looks every lower-case word of ranks 1-10,000,
10,000-20,000 and 20,000-30,000 up with `velnor-dict lookup --tsv`, and prints
the share found and the most frequent words still missing.

A word is found when the entry shown is its own (the stored headword, lower
cased, is the word) or one of its base forms.  Lookup tries base forms before
it shortens a word, so an entry reached with a normalised word that is not a
prefix of the word ("studies" -> study, "went" -> go) is a base form; one that
is a prefix ("played" -> play) counts when the rest is an inflectional ending
("s", "es", "'s", "d", "ed", "ing", with a doubled consonant).  Shortening
alone lands on such a prefix only by chance ("bus" on a headword "bu"), which
the count accepts as a rare error.

  bench/word_coverage.py [--velnor-dict BIN] [--dict DIR] [--words FILE]
                         [--missing N] [--ranks A-B,...]

--words FILE reads one word a line instead of the npm package; --package NAME
reads another npm package that ships a words.js of the same form.

The default list is counted from Wikipedia and holds markup ("nbsp",
"bgcolor"), pieces of its own tooling ("afded", "pagename") and many personal
names beside the words.  So each band is also counted twice more, with the
English spelling lists of Debian's wamerican and wbritish (skipped when they
are not installed): "words" leaves out what neither list knows in any case,
"common words" keeps only what a list knows in lower case (no names).
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ENDINGS = ("s", "es", "'s", "d", "ed", "ing")
SPELLING_LISTS = ("/usr/share/dict/american-english", "/usr/share/dict/british-english")


def npm_words(package):
    with tempfile.TemporaryDirectory(prefix="velnor-words-") as folder:
        subprocess.run(["npm", "install", "--silent", "--no-save", "--no-audit", "--no-fund",
                        "--prefix", folder, package], check=True, stdout=subprocess.DEVNULL)
        text = (Path(folder) / "node_modules" / package / "words.js").read_text(encoding="utf-8")
    return re.findall(r"'([^'\\]*)'", text)


def file_words(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def spelling_lists():
    """(every word in lower case, the words written in lower case), or None."""
    known, lower = set(), set()
    for path in SPELLING_LISTS:
        if not os.path.exists(path):
            return None
        with open(path, encoding="utf-8", errors="replace") as f:
            for word in f.read().split():
                known.add(word.lower())
                if word.islower():
                    lower.add(word)
    return known, lower


def unescape(column):
    return re.sub(r"\\x([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)),
                  column.replace("\\\\", "\x00")).replace("\x00", "\\")


def is_inflection_of(word, base):
    rest = word[len(base):] if word.startswith(base) else None
    if rest is None or not base:
        return False
    if rest in ENDINGS:
        return True
    # stopped -> stop, running -> run
    return len(rest) > 1 and rest[0] == base[-1] and rest[1:] in ("ed", "ing")


def lookup(binary, folder, words):
    command = [binary, "lookup", "--tsv"] + (["--dict", folder] if folder else [])
    result = subprocess.run(command, input="\n".join(words) + "\n", capture_output=True,
                            text=True, encoding="latin-1", check=True)
    found = {}
    for word, line in zip(words, result.stdout.split("\n")):
        columns = line.split("\t")
        normalised, headword = unescape(columns[1]), unescape(columns[2]).lower()
        own = headword == word
        base = headword == normalised and normalised != word and (
            not word.startswith(normalised) or is_inflection_of(word, normalised))
        found[word] = own or base
    return found


def main():
    here = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--velnor-dict", default=str(here / "build" / "bin" / "velnor-dict"))
    parser.add_argument("--dict", default=None, help="dictionary folder (default: the program's)")
    parser.add_argument("--words", default=None, help="one word a line, most frequent first")
    parser.add_argument("--package", default="popular-english-words")
    parser.add_argument("--missing", type=int, default=50)
    parser.add_argument("--ranks", default="1-10000,10000-20000,20000-30000")
    args = parser.parse_args()

    words = file_words(args.words) if args.words else npm_words(args.package)
    bands = [tuple(int(n) for n in band.split("-")) for band in args.ranks.split(",")]
    last = max(b for _, b in bands)
    ranked = list(enumerate(words[:last], start=1))
    asked = sorted({w for _, w in ranked if re.fullmatch(r"[a-z][a-z']*", w)})
    found = lookup(args.velnor_dict, args.dict, asked)

    lists = spelling_lists()
    kinds = [("lower-case words", lambda w: True)]
    if lists:
        kinds += [("words", lambda w: w in lists[0]), ("common words", lambda w: w in lists[1])]
    else:
        print("wamerican and wbritish are not installed: counting every word of the list")
    for low, high in bands:
        for name, keep in kinds:
            band = [w for rank, w in ranked if low <= rank <= high and w in found and keep(w)]
            hits = sum(found[w] for w in band)
            print(f"ranks {low:>6,}-{high:<6,} {hits:>6,} of {len(band):>6,} {name + ':':<18} "
                  f"{100.0 * hits / max(len(band), 1):5.1f}%")
    for name, keep in kinds:
        missing = [(rank, w) for rank, w in ranked if w in found and not found[w] and keep(w)]
        print(f"\nthe {min(args.missing, len(missing))} most frequent {name} still missing:")
        print("  ".join(f"{w} ({rank})" for rank, w in missing[:args.missing]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
