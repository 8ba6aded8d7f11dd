#!/bin/bash
# Runs a Windows program of the cross build under Wine, for ctest and by hand.
#
#   wine-run.sh PROGRAM.exe [ARGS...]   run it; its stdout, stderr and exit code are passed on
#   wine-run.sh --setup                 make the build's Wine prefix (once; later calls are quick)
#   wine-run.sh --shutdown              end every Wine process of the build's prefix
#
# Every build folder has its own prefix, set up so that all programs run inside
# one 1024x768 virtual desktop: windows get frames and the screen has a known
# size. $TRAINER_WINE_ARCH picks the prefix: win32 (the default) is
# <build>/wineprefix, like 32-bit Windows; win64 is <build>/wineprefix64, like
# 64-bit Windows, where the 32-bit programs run under WoW64. The build folder is
# $TRAINER_BUILD_DIR, or else the nearest folder above the program (or the
# current folder) holding CMakeCache.txt.
# A display is needed: run ctest under `xvfb-run -a` where there is none.
set -euo pipefail

readonly kDesktopName=Default
readonly kDesktopSize=1024x768
readonly kLocale=zh_CN.UTF-8 # ANSI code page 936

fail() {
    echo "wine-run.sh: $*" >&2
    exit 125
}

find_build_dir() {
    local dir=$1
    while [[ $dir != / ]]; do
        if [[ -f $dir/CMakeCache.txt ]]; then
            echo "$dir"
            return
        fi
        dir=$(dirname "$dir")
    done
    fail "no build folder (CMakeCache.txt) above $1; set TRAINER_BUILD_DIR"
}

mode=run
case ${1:-} in
--setup) mode=setup ;;
--shutdown) mode=shutdown ;;
"" | -*) fail "usage: wine-run.sh PROGRAM.exe [ARGS...] | --setup | --shutdown" ;;
esac

if [[ -n ${TRAINER_BUILD_DIR:-} ]]; then
    build_dir=$(realpath "$TRAINER_BUILD_DIR")
elif [[ $mode == run ]]; then
    build_dir=$(find_build_dir "$(dirname "$(realpath "$1")")")
else
    build_dir=$(find_build_dir "$PWD")
fi

# Exported, so that the tests can check which prefix they run in.
export TRAINER_WINE_ARCH=${TRAINER_WINE_ARCH:-win32}
case $TRAINER_WINE_ARCH in
win32) export WINEPREFIX=$build_dir/wineprefix ;;
win64) export WINEPREFIX=$build_dir/wineprefix64 ;;
*) fail "TRAINER_WINE_ARCH is '$TRAINER_WINE_ARCH'; it is win32 or win64" ;;
esac
export WINEARCH=$TRAINER_WINE_ARCH
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml=" # no Mono or Gecko prompt on a new prefix
# Wine falls back to code page 1252 without a word when the locale is missing.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
    fail "locale $kLocale is missing (localedef -i zh_CN -f UTF-8 $kLocale, or scripts/setup)"
fi
export LANG=$kLocale LC_ALL=$kLocale

if [[ $mode == shutdown ]]; then
    if [[ -d $WINEPREFIX ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
    exit 0
fi

[[ -n ${DISPLAY:-} ]] || fail "no DISPLAY: run under a display, e.g. xvfb-run -a ctest ..."

readonly kReadyMark=$WINEPREFIX/.trainer-prefix-ready
# Wine draws the caption's close box with Marlett, which Debian's fonts-wine
# ships outside the folders this Wine searches; the prefix's own fonts folder
# is searched. Checked on every run, so that a prefix made without it gets it.
readonly kMarlett=/usr/share/wine/fonts/marlett.ttf
readonly kPrefixFonts=$WINEPREFIX/drive_c/windows/Fonts
has_caption_font() {
    [[ ! -f $kMarlett || -f $kPrefixFonts/marlett.ttf ]]
}
setup_prefix() {
    [[ -f $kReadyMark ]] && has_caption_font && return
    mkdir -p "$build_dir"
    # Tests may start at once; one of them makes the prefix, the others wait.
    exec {lock}>"$WINEPREFIX.lock"
    flock "$lock"
    if [[ ! -f $kReadyMark ]]; then
        echo "wine-run.sh: making Wine prefix $WINEPREFIX" >&2
        wineboot --init >/dev/null 2>&1 || fail "wineboot --init failed for $WINEPREFIX"
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d "$kDesktopName" /f >/dev/null
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v "$kDesktopName" \
            /d "$kDesktopSize" /f >/dev/null
        wineserver -w
        touch "$kReadyMark"
    fi
    if ! has_caption_font; then
        # Whole or not at all: a run that finds it does not wait for the lock.
        mkdir -p "$kPrefixFonts"
        cp "$kMarlett" "$kPrefixFonts/marlett.ttf.part"
        mv "$kPrefixFonts/marlett.ttf.part" "$kPrefixFonts/marlett.ttf"
    fi
    exec {lock}>&-
}

setup_prefix
[[ $mode == setup ]] && exit 0

program=$1
shift
[[ -f $program ]] || fail "no such program: $program"
# Wine's helper processes (explorer, services ...) started by this run keep its
# stderr open for seconds after the program ends, and ctest waits for that.
# So the program's stderr goes through a file, passed on when it ends; stdout
# stays direct.
stderr_file=$(mktemp "$build_dir/wine-run.stderr.XXXXXX")
trap 'cat "$stderr_file" >&2; rm -f "$stderr_file"' EXIT
trap 'exit 143' TERM INT
status=0
wine "$program" "$@" 2>"$stderr_file" || status=$?
exit "$status"
