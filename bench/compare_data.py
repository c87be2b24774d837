#!/usr/bin/env python3
"""Data for bench/compare_sdcv.sh, made from a two-column TSV of English
headwords and Persian meanings (UTF-8):

  compare_data.py source   SOURCE.tsv OUT.tsv    the entries velnor-dict build can store
  compare_data.py stardict SOURCE.tsv OUTDIR     en-fa.ifo/.idx/.dict
  compare_data.py words    SOURCE.tsv COUNT OUT.txt
"""

import random
import struct
import sys
from pathlib import Path

LOWER_AZ = bytes.maketrans(bytes(range(0x41, 0x5B)), bytes(range(0x61, 0x7B)))


def read_pairs(source):
    pairs = []
    with open(source, encoding="utf-8") as f:
        for line in f:
            word, tab, meaning = line.rstrip("\n").partition("\t")
            if tab and word:
                pairs.append((word, meaning))
    return pairs


def write_source(pairs, out):
    """The pairs whose headword velnor-dict build can store (Windows-1252)."""
    with open(out, "w", encoding="utf-8") as f:
        for word, meaning in pairs:
            try:
                word.encode("cp1252")
            except UnicodeEncodeError:
                continue
            f.write(f"{word}\t{meaning}\n")


def write_stardict(pairs, out, name="en-fa"):
    entries = [(w.encode("utf-8"), m.encode("utf-8")) for w, m in pairs]
    entries = [e for e in entries if len(e[0]) < 256 and b"\0" not in e[0]]
    # StarDict's order: ASCII case-insensitive, then plain byte order.
    entries.sort(key=lambda e: (e[0].translate(LOWER_AZ), e[0]))
    index, data = bytearray(), bytearray()
    for word, meaning in entries:
        index += word + b"\0" + struct.pack(">II", len(data), len(meaning))
        data += meaning  # sametypesequence=m: plain text, no type byte
    out.mkdir(parents=True, exist_ok=True)
    (out / f"{name}.idx").write_bytes(index)
    (out / f"{name}.dict").write_bytes(data)
    (out / f"{name}.ifo").write_text(
        "StarDict's dict ifo file\n"
        "version=2.4.2\n"
        f"bookname={name}\n"
        f"wordcount={len(entries)}\n"
        f"idxfilesize={len(index)}\n"
        "sametypesequence=m\n",
        encoding="utf-8",
    )


def inflect(word, rng):
    return rng.choice([word + "s", word + "ed", word + "ing", word + "ly",
                       word.capitalize(), word.upper()])


def write_words(pairs, count, out):
    """A fixed mix: 80% headwords as stored, 10% inflected or re-cased
    single words, 10% made-up words of 5 to 12 letters."""
    rng = random.Random(20261215)
    # sdcv takes its words as arguments: one starting with "-" would be
    # read as an option.
    headwords = [w for w, _ in pairs if not w.startswith("-")]
    single = [w for w in headwords if w.isascii() and w.isalpha()]
    known = set(headwords)
    words = rng.sample(headwords, count * 8 // 10)
    words += [inflect(rng.choice(single), rng) for _ in range(count // 10)]
    while len(words) < count:
        made_up = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz")
                          for _ in range(rng.randint(5, 12)))
        if made_up not in known:
            words.append(made_up)
    rng.shuffle(words)
    Path(out).write_text("".join(w + "\n" for w in words), encoding="utf-8")


def main(argv):
    if len(argv) == 4 and argv[1] == "source":
        write_source(read_pairs(argv[2]), argv[3])
    elif len(argv) == 4 and argv[1] == "stardict":
        write_stardict(read_pairs(argv[2]), Path(argv[3]))
    elif len(argv) == 5 and argv[1] == "words":
        write_words(read_pairs(argv[2]), int(argv[3]), argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
