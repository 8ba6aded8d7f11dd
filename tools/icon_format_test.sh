#!/bin/sh
# Checks the icon file that make_icon.sh wrote: one 32 x 32 image at 24 bits per
# pixel, no palette, 3,262 bytes, each header field where Windows looks for it.
#
#   icon_format_test.sh FILE.ico
set -eu

file=$1
failures=0

# Unsigned little-endian number of $2 bytes at offset $1.
field() {
    od -A n -t u"$2" -j "$1" -N "$2" "$file" | tr -d ' '
}

expect() { # offset, width, expected value, name
    actual=$(field "$1" "$2")
    if [ "$actual" != "$3" ]; then
        echo "FAIL: $4 (offset $1) is $actual, expected $3"
        failures=$((failures + 1))
    fi
}

size=$(wc -c <"$file" | tr -d ' ')
if [ "$size" != 3262 ]; then
    echo "FAIL: $file has $size bytes, expected 3262"
    exit 1
fi

expect 0 2 0 "directory reserved"
expect 2 2 1 "directory type (icon)"
expect 4 2 1 "image count"
expect 6 1 32 "entry width"
expect 7 1 32 "entry height"
expect 8 1 0 "entry palette size"
expect 9 1 0 "entry reserved"
expect 10 2 1 "entry planes"
expect 12 2 24 "entry bits per pixel"
expect 14 4 3240 "entry image bytes"
expect 18 4 22 "entry image offset"
expect 22 4 40 "BITMAPINFOHEADER size"
expect 26 4 32 "bitmap width"
expect 30 4 64 "bitmap height (image and mask)"
expect 34 2 1 "bitmap planes"
expect 36 2 24 "bitmap bits per pixel"
expect 38 4 0 "bitmap compression (none)"
expect 54 4 0 "bitmap palette colours"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: $file"
