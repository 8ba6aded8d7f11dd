#!/bin/sh
# Writes the trainer's icon file: one 32 x 32 image, 24 bits per pixel, no
# palette, with its AND mask (3,262 bytes). Plain POSIX sh and printf, so the
# build needs nothing beyond a shell.
#
#   make_icon.sh OUTPUT.ico
set -eu

[ $# -eq 1 ] || { echo "usage: make_icon.sh OUTPUT.ico" >&2; exit 2; }

# A sword on a rounded tile, top row first. Blanks are transparent.
art='
   ..........................   
 .............................. 
................................
...............#=...............
..............##==..............
.............###===.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.............k##==k.............
.......oooooooooooooooooo.......
.......oooooooooooooooooo.......
.......dddddddddddddddddd.......
..............bbbb..............
..............bbbb..............
..............bbbb..............
..............bbbb..............
..............bbbb..............
............oooooooo............
............dddddddd............
 .............................. 
   ..........................   
'

readonly kSize=32

# Bytes are gathered as printf escapes and written in one go.
escape() { # byte value -> \ooo
    escaped="\\$((($1 >> 6) & 7))$((($1 >> 3) & 7))$(($1 & 7))"
}
le16() {
    escape $(($1 & 255)); a=$escaped
    escape $((($1 >> 8) & 255)); header="$header$a$escaped"
}
le32() {
    le16 $(($1 & 65535))
    le16 $((($1 >> 16) & 65535))
}
u8() {
    escape "$1"; header="$header$escaped"
}

# Blue, green, red of each art character.
pixel() {
    case $1 in
    ' ') colour='\0\0\0' ;;
    .) colour='\156\77\52' ;;
    '#') colour='\364\356\350' ;;
    =) colour='\264\244\232' ;;
    k) colour='\130\110\100' ;;
    o) colour='\100\300\360' ;;
    d) colour='\40\200\260' ;;
    b) colour='\30\70\160' ;;
    *) echo "make_icon.sh: unknown art character '$1'" >&2; exit 1 ;;
    esac
}

# Rows are stored bottom-up: each row's bytes go in front of those above it.
pixels=''
mask=''
rows=0
newline='
'
rest=${art#"$newline"}
while [ -n "$rest" ]; do
    row=${rest%%"$newline"*}
    rest=${rest#*"$newline"}
    [ ${#row} -eq $kSize ] || { echo "make_icon.sh: art row $rows is not $kSize wide" >&2; exit 1; }
    rowPixels=''
    rowMask=''
    bits=0
    count=0
    while [ -n "$row" ]; do
        char=${row%"${row#?}"}
        row=${row#?}
        pixel "$char"
        rowPixels="$rowPixels$colour"
        bits=$((bits << 1))
        [ "$char" = ' ' ] && bits=$((bits | 1))
        count=$((count + 1))
        if [ $((count % 8)) -eq 0 ]; then
            escape $bits
            rowMask="$rowMask$escaped"
            bits=0
        fi
    done
    pixels="$rowPixels$pixels"
    mask="$rowMask$mask"
    rows=$((rows + 1))
done
[ $rows -eq $kSize ] || { echo "make_icon.sh: art has $rows rows, not $kSize" >&2; exit 1; }

readonly kInfoHeaderSize=40
readonly kPixelBytes=$((kSize * kSize * 3))
readonly kMaskBytes=$((kSize * kSize / 8))
readonly kImageBytes=$((kInfoHeaderSize + kPixelBytes + kMaskBytes))
readonly kImageOffset=22 # the 6-byte header and the one 16-byte entry

header=''
# The icon directory: reserved, type 1 (icon), one image.
le16 0; le16 1; le16 1
# Its entry: width, height, no palette, reserved, planes, bits, size, offset.
u8 $kSize; u8 $kSize; u8 0; u8 0; le16 1; le16 24; le32 $kImageBytes; le32 $kImageOffset
# The image's BITMAPINFOHEADER; the height counts the image and its mask.
le32 $kInfoHeaderSize; le32 $kSize; le32 $((kSize * 2)); le16 1; le16 24; le32 0
le32 $((kPixelBytes + kMaskBytes)); le32 0; le32 0; le32 0; le32 0

printf "$header$pixels$mask" >"$1"
