#!/usr/bin/python3
"""Writes the program icon: the square mark at the left of the Corvane logo, 16 to 256 px.

    make_icon.py LOGO.png OUT.ico
"""
import sys

from PIL import Image

SIZES = [16, 20, 24, 32, 40, 48, 64, 128, 256]


def main(logo_path, icon_path):
    logo = Image.open(logo_path).convert("RGBA")
    alpha = logo.getchannel("A")
    # The mark stands alone before the word: the first run of columns holding any ink.
    columns = [alpha.crop((x, 0, x + 1, logo.height)).getbbox() is not None for x in range(logo.width)]
    left = columns.index(True)
    right = left
    while right < logo.width and columns[right]:
        right += 1
    top, bottom = alpha.crop((left, 0, right, logo.height)).getbbox()[1::2]
    mark = logo.crop((left, top, right, bottom))
    side = max(mark.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(mark, ((side - mark.width) // 2, (side - mark.height) // 2))
    square = square.resize((256, 256), Image.LANCZOS)
    square.save(icon_path, format="ICO", sizes=[(size, size) for size in SIZES])


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
