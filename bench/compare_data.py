#!/usr/bin/env python3
"""Data for bench/compare_sdcv.sh, made from a two-column TSV of English
headwords and Persian meanings (UTF-8):

  compare_data.py velnor   SOURCE.tsv OUTDIR   Data.Idx + Data.dat
  compare_data.py stardict SOURCE.tsv OUTDIR   en-fa.ifo/.idx/.dict
  compare_data.py words    SOURCE.tsv COUNT OUT.txt

`velnor` stands in for `velnor-dict build` where that is not available: it
keeps the meanings as UTF-8 bytes (cut to 255 at a character boundary)
rather than converting them, which costs a lookup nothing more or less.
"""

import random
import struct
import sys
from pathlib import Path

MAX_TEXT = 255
LOWER_AZ = bytes.maketrans(bytes(range(0x41, 0x5B)), bytes(range(0x61, 0x7B)))


def read_pairs(source):
    pairs = []
    with open(source, encoding="utf-8") as f:
        for line in f:
            word, tab, meaning = line.rstrip("\n").partition("\t")
            if tab and word:
                pairs.append((word, meaning))
    return pairs


def cut_utf8(text, limit):
    data = text.encode("utf-8")
    if len(data) <= limit:
        return data
    end = limit
    while end > 0 and (data[end] & 0xC0) == 0x80:  # not inside a character
        end -= 1
    return data[:end]


def write_velnor(pairs, out):
    entries = [(cut_utf8(w, MAX_TEXT), cut_utf8(m, MAX_TEXT)) for w, m in pairs]
    # The search bisects on headwords in byte order after A-Z -> a-z.
    entries.sort(key=lambda e: e[0].translate(LOWER_AZ))
    index, data = bytearray(), bytearray()
    for word, meaning in entries:
        index += struct.pack("<IBBH", len(data), len(word), len(meaning), 0)
        data += word + meaning
    out.mkdir(parents=True, exist_ok=True)
    (out / "Data.Idx").write_bytes(index)
    (out / "Data.dat").write_bytes(data)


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
    if len(argv) == 4 and argv[1] == "velnor":
        write_velnor(read_pairs(argv[2]), Path(argv[3]))
    elif len(argv) == 4 and argv[1] == "stardict":
        write_stardict(read_pairs(argv[2]), Path(argv[3]))
    elif len(argv) == 5 and argv[1] == "words":
        write_words(read_pairs(argv[2]), int(argv[3]), argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
