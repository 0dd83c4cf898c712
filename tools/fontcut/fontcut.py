#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its texts can show, for the web build.

The characters come from every text the game ships (assets/: text tables, configuration) and
the string literals of every source file (the texts in code; character literals are rules
about characters, such as the line breaker's punctuation, and comments are not shown), plus
printable ASCII (numbers, mark notation, names made of letters). The text font keeps those it has; the colour emoji font those the text font
lacks. A character neither font has fails the cut, and so does a cut font that does not draw
every character it was given: what the game can show is in the page's fonts.

    fontcut.py --text FONT --emoji FONT --out DIR SOURCE...
"""
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = {".cpp", ".h", ".in", ".json", ".txt", ".md"}
CODE_SUFFIXES = {".cpp", ".h", ".in"}
# Layout, not glyphs: line breaks and controls, the emoji presentation selector, the joiner.
NOT_GLYPHS = {0xFE0F, 0x200D, 0xFEFF}


def string_literals(code):
    """The text inside the string literals of C++ code (comments and character literals
    skipped; raw strings included)."""
    out = []
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and code.startswith('R"', i) and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_") or code[i - 1] in "8uUL"):
            open_paren = code.find("(", i + 2)
            delim = code[i + 2:open_paren]
            end = code.find(")" + delim + '"', open_paren)
            end = n if end < 0 else end
            out.append(code[open_paren + 1:end])
            i = end + len(delim) + 2
        elif c == "'" and i > 0 and code[i - 1].isdigit() and i + 1 < n and code[i + 1].isalnum():
            i += 1  # a digit separator: 10'000
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            if c == '"':
                out.append(code[i + 1:j])
            i = j + 1
        else:
            i += 1
    return "".join(out)


def characters(sources):
    chars = {c for c in range(0x20, 0x7F)}
    for source in sources:
        paths = []
        if os.path.isdir(source):
            for folder, _, names in os.walk(source):
                paths += [os.path.join(folder, n) for n in names]
        else:
            paths.append(source)
        for path in paths:
            if os.path.splitext(path)[1] not in TEXT_SUFFIXES:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            if os.path.splitext(path)[1] in CODE_SUFFIXES:
                text = string_literals(text)
            chars.update(ord(c) for c in text)
    return sorted(c for c in chars if c >= 0x20 and c != 0x7F and c != 0xFFFD and c not in NOT_GLYPHS
                  and not 0x80 <= c < 0xA0)


def cmap(path, number=0):
    font = TTFont(path, fontNumber=number, lazy=True)
    return set(font.getBestCmap().keys())


def cut(source, number, keep, out, extra_options=()):
    options = subset.Options()
    options.font_number = number
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for name, value in extra_options:
        setattr(options, name, value)
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=keep)
    subsetter.subset(font)
    subset.save_font(font, out, options)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--text", required=True)
    parser.add_argument("--emoji", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()

    wanted = characters(args.sources)
    text_has = cmap(args.text)
    emoji_has = cmap(args.emoji)
    in_text = [c for c in wanted if c in text_has]
    in_emoji = [c for c in wanted if c not in text_has and c in emoji_has]
    missing = [c for c in wanted if c not in text_has and c not in emoji_has]
    # A source's stray symbol that neither font has is listed, never silently dropped.
    if missing:
        shown = " ".join("U+%04X(%s)" % (c, chr(c)) for c in missing[:40])
        print("fontcut: no font draws %d of the game's characters: %s" % (len(missing), shown),
              file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    text_out = os.path.join(args.out, "wqy-microhei.ttc")  # the name the game looks for
    emoji_out = os.path.join(args.out, "NotoColorEmoji.ttf")
    cut(args.text, 0, in_text, text_out)
    cut(args.emoji, 0, in_emoji or [0x1F600], emoji_out)

    # The check: every character is drawn by the cut fonts.
    text_cut, emoji_cut = cmap(text_out), cmap(emoji_out)
    lost = [c for c in wanted if c not in text_cut and c not in emoji_cut]
    if lost:
        print("fontcut: the cut fonts lost %d characters: %s" %
              (len(lost), " ".join("U+%04X" % c for c in lost[:40])), file=sys.stderr)
        return 1
    with open(os.path.join(args.out, "characters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(chr(c) for c in wanted) + "\n")
    print("fontcut: %d characters (%d in the text font, %d emoji): %d + %d bytes" %
          (len(wanted), len(in_text), len(in_emoji), os.path.getsize(text_out),
           os.path.getsize(emoji_out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
