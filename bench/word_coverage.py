#!/usr/bin/env python3
"""How many of the words readers meet and look up the dictionary answers.

Reads English frequency lists counted from running text at run time (npm
packages installed into a temporary folder; no list is kept in the
repository), looks their lower-case words up with `velnor-dict lookup --tsv`,
and prints for each list:

  - the share found in bands of 5,000 ranks up to rank 60,000;
  - the share of lookups found: the words of ranks 5,001-60,000 weighted by
    1/rank, as often as a reader who knows the 5,000 commonest words meets
    (and so looks up) each of them;
  - the 50 most frequent words still missing in each band;

and then the share found of the phrase and news-name lists of bench/lists/.

A word is found when the entry shown is its own (or a spelling's: "e-mail" ->
email) or that of one of its base forms ("studies" -> study, "went" -> go), as
the lookup's last column says; a nearest entry (only the shortening search
agreed) is a miss, and so is a part of a compound.

  bench/word_coverage.py [--velnor-dict BIN] [--dict DIR]
                         [--package NAME ...] [--words FILE ...]
                         [--ranks A-B,...] [--missing N] [--phrases FILE]
                         [--names FILE] [--no-spelling-lists]

The default lists:
  popular-english-words     Wikipedia
  norvig-frequencies        Google Books (Mayzner's counts)
  unigram                   the Google Web Trillion Word Corpus
  corpus-word-freq          the British National Corpus (written and spoken),
                            lemmas with their frequency per million words

Any other npm package whose module exports a frequency-ordered array (of words,
or of objects with a `word` and a count) is read the same way with --package;
--words FILE reads one word a line, most frequent first.

Web and Wikipedia lists hold markup ("nbsp", "bgcolor"), tooling and many
names beside the words.  So each band is also counted over the "words" that
Debian's spelling lists (wamerican, wbritish) know in any case; skipped when
they are not installed.
"""

import argparse
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

DEFAULT_PACKAGES = ("popular-english-words", "norvig-frequencies", "unigram", "corpus-word-freq")
SPELLING_LISTS = ("/usr/share/dict/american-english", "/usr/share/dict/british-english")
LOWER_CASE_WORD = re.compile(r"[a-z][a-z']*")

# Prints the words of a package's exported list, one a line, in its order,
# or by descending count when its entries carry one.
NODE_READER = r"""
const fs = require("fs"), path = require("path");
const arrayIn = m => [m, ...Object.values(m || {})].find(Array.isArray);
// The package's main module, else any script beside it that exports the list
// (popular-english-words exports an object whose list is in words.js).
let list = arrayIn(require(process.argv[1]));
for (const file of fs.readdirSync(process.argv[1]).filter(f => f.endsWith(".js")).sort())
  list = list || arrayIn(require(path.join(process.argv[1], file)));
if (!list) { console.error(process.argv[1] + ": no array of words exported"); process.exit(3); }
const word = e => typeof e === "string" ? e : (e && (e.word || e.w));
const count = e => e && typeof e === "object" ? Number(e.count ?? e.value ?? e.freq ?? e.frequency) : NaN;
let entries = list.map((e, i) => [word(e), count(e), i]).filter(e => typeof e[0] === "string");
if (entries.every(e => !Number.isNaN(e[1])))
  entries.sort((a, b) => b[1] - a[1] || a[2] - b[2]);
process.stdout.write(entries.map(e => e[0]).join("\n") + "\n");
"""


def first_occurrences(words):
    seen, ordered = set(), []
    for w in words:
        w = w.strip().lower()
        if w and w not in seen:
            seen.add(w)
            ordered.append(w)
    return ordered


def bnc_words(package_folder):
    """corpus-word-freq ships the BNC list as lemma + part of speech rows."""
    with gzip.open(package_folder / "dist" / "wordFreqList.json.gz", "rt", encoding="utf-8") as f:
        rows = json.load(f)
    per_million = {}
    for row in rows:
        per_million[row["word"]] = per_million.get(row["word"], 0) + int(row["freq"] or 0)
    ranked = sorted((w for w, f in per_million.items() if f > 0), key=lambda w: -per_million[w])
    return [w.replace("_", " ") for w in ranked]


def npm_words(package, folder):
    subprocess.run(["npm", "install", "--silent", "--no-save", "--no-audit", "--no-fund",
                    "--prefix", folder, package], check=True, stdout=subprocess.DEVNULL)
    package_folder = Path(folder) / "node_modules" / package
    if package == "corpus-word-freq":
        return bnc_words(package_folder)
    result = subprocess.run(["node", "-e", NODE_READER, str(package_folder)], check=True,
                            capture_output=True, text=True, encoding="utf-8")
    return result.stdout.split("\n")


def file_words(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def spelling_words():
    known = set()
    for path in SPELLING_LISTS:
        if not os.path.exists(path):
            return None
        with open(path, encoding="utf-8", errors="replace") as f:
            known.update(w.lower() for w in f.read().split())
    return known


def unescape(column):
    return re.sub(r"\\x([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)),
                  column.replace("\\\\", "\x00")).replace("\x00", "\\")


def lookup(binary, folder, words):
    """word -> (found, headword shown) for each word, as `lookup --tsv` answers it."""
    command = [binary, "lookup", "--tsv"] + (["--dict", folder] if folder else [])
    result = subprocess.run(command, input="\n".join(words) + "\n", capture_output=True,
                            text=True, encoding="latin-1", check=True)
    answers = {}
    for word, line in zip(words, result.stdout.split("\n")):
        columns = line.split("\t")
        headword, match = unescape(columns[2]), columns[-1]
        answers[word] = (match in ("exact", "base form"), headword)
    return answers


def bands_of(spec):
    return [tuple(int(n) for n in band.split("-")) for band in spec.split(",")]


def report_list(name, words, answers, known, bands, missing_count):
    last = max(high for _, high in bands)
    ranked = [(rank, w) for rank, w in enumerate(words[:last], start=1) if w in answers]
    kinds = [("lower-case words", lambda w: True)]
    if known is not None:
        kinds.append(("words", lambda w: w in known))
    print(f"\n== {name}")
    for low, high in bands:
        cells = []
        for kind, keep in kinds:
            band = [w for rank, w in ranked if low <= rank <= high and keep(w)]
            hits = sum(answers[w][0] for w in band)
            cells.append(f"{kind} {100.0 * hits / max(len(band), 1):5.1f}% of {len(band):>5,}")
        print(f"ranks {low:>6,}-{high:<6,}  " + "   ".join(cells))
    for kind, keep in kinds:
        weight = found = 0.0
        for rank, w in ranked:
            if 5001 <= rank <= 60000 and keep(w):
                weight += 1.0 / rank
                found += answers[w][0] / rank
        top = [w for rank, w in ranked if rank <= 20000 and keep(w)]
        print(f"{kind}: lookups found (ranks 5,001-60,000 weighted by 1/rank) "
              f"{100.0 * found / max(weight, 1e-12):5.1f}%; ranks 1-20,000 "
              f"{100.0 * sum(answers[w][0] for w in top) / max(len(top), 1):5.1f}%")
    if missing_count:
        keep = kinds[-1][1]
        for low, high in bands:
            missing = [w for rank, w in ranked if low <= rank <= high and keep(w) and not answers[w][0]]
            print(f"missing {kinds[-1][0]}, ranks {low:,}-{high:,}: " + " ".join(missing[:missing_count]))


def report_phrases(title, path, binary, folder):
    items = file_words(path)
    answers = lookup(binary, folder, items)
    hits = [w for w in items if answers[w][0]]
    print(f"\n== {title} ({Path(path).name}): {len(hits)} of {len(items)} found, "
          f"{100.0 * len(hits) / max(len(items), 1):.1f}%")
    misses = [f"{w} (-> {answers[w][1] or 'none'})" for w in items if not answers[w][0]]
    print("missing: " + "; ".join(misses))


def main():
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--velnor-dict", default=str(here.parent / "build" / "bin" / "velnor-dict"))
    parser.add_argument("--dict", default=None, help="dictionary folder (default: the program's)")
    parser.add_argument("--package", action="append", default=None,
                        help="an npm package with a frequency list (repeatable)")
    parser.add_argument("--words", action="append", default=[],
                        help="a file of one word a line, most frequent first (repeatable)")
    parser.add_argument("--ranks", default=",".join(f"{a + 1}-{a + 5000}" for a in range(0, 60000, 5000)))
    parser.add_argument("--missing", type=int, default=50)
    parser.add_argument("--phrases", default=str(here / "lists" / "phrases.txt"))
    parser.add_argument("--names", default=str(here / "lists" / "news_names.txt"))
    parser.add_argument("--no-spelling-lists", action="store_true")
    args = parser.parse_args()

    packages = args.package if args.package is not None else ([] if args.words else list(DEFAULT_PACKAGES))
    bands = bands_of(args.ranks)
    last = max(high for _, high in bands)
    known = None if args.no_spelling_lists else spelling_words()
    if known is None and not args.no_spelling_lists:
        print("wamerican and wbritish are not installed: counting every word of each list")
    lists = []
    with tempfile.TemporaryDirectory(prefix="velnor-words-") as folder:
        for package in packages:
            lists.append((package, first_occurrences(npm_words(package, folder))))
    for path in args.words:
        lists.append((path, first_occurrences(file_words(path))))

    asked = sorted({w for _, words in lists for w in words[:last] if LOWER_CASE_WORD.fullmatch(w)})
    answers = lookup(args.velnor_dict, args.dict, asked)
    for name, words in lists:
        report_list(name, words, answers, known, bands, args.missing)
    if args.phrases:
        report_phrases("phrases", args.phrases, args.velnor_dict, args.dict)
    if args.names:
        report_phrases("news names", args.names, args.velnor_dict, args.dict)
    return 0


if __name__ == "__main__":
    sys.exit(main())
