"""Compares a region of a headless shot with a PCX picture as Pillow decodes it.

    compare_shot.py PICTURE.PCX SHOT.png X Y

The shot's pixels are palette indices and its palette is the display's, six
bits a component scaled to eight; the picture must appear with its top-left
pixel at (X, Y), every pixel the same index, every index the colour the
picture's palette gives it on the display.
"""
import sys

from PIL import Image


def display_colour(component):
    six_bits = component >> 2
    return (six_bits * 255 + 31) // 63


def main():
    picture_path, shot_path, left, top = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    picture = Image.open(picture_path)
    shot = Image.open(shot_path)
    if picture.mode != "P" or shot.mode != "P":
        print(f"modes {picture.mode} and {shot.mode}, expected indexed pictures")
        return 1
    width, height = picture.size
    picture_palette = picture.getpalette()
    shot_palette = shot.getpalette()
    wrong = []
    for y in range(height):
        for x in range(width):
            want = picture.getpixel((x, y))
            got = shot.getpixel((left + x, top + y))
            if got != want:
                wrong.append(f"pixel ({x}, {y}): index {got} on screen, {want} in the picture")
                continue
            want_rgb = tuple(display_colour(c) for c in picture_palette[3 * want:3 * want + 3])
            got_rgb = tuple(shot_palette[3 * got:3 * got + 3])
            if got_rgb != want_rgb:
                wrong.append(f"pixel ({x}, {y}): colour {got_rgb} on screen, {want_rgb} from the picture")
    if wrong:
        print(f"{len(wrong)} of {width * height} pixels differ; first: {wrong[0]}")
        return 1
    print(f"{width}x{height} pixels at ({left}, {top}) equal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
