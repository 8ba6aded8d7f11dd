# What the scripts share; sourced, not run. The sourcing script sets nothing
# first; this sets:
#   root       the repository
#   build_dir  the cross build folder: $TRAINER_BUILD_DIR, else build/cross
#              (exported as TRAINER_BUILD_DIR, which cmake/wine-run.sh reads)
#   wine_run   cmake/wine-run.sh
# shellcheck shell=bash

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=$(realpath -m "${TRAINER_BUILD_DIR:-$root/build/cross}")
export TRAINER_BUILD_DIR=$build_dir
# shellcheck disable=SC2034 # for the sourcing scripts
wine_run=$root/cmake/wine-run.sh

# Wine's virtual desktop, as cmake/wine-run.sh makes it.
readonly kDesktopWidth=1024 kDesktopHeight=768

# cross_build TARGET...: installs what is missing, configures the cross preset
# in $build_dir and builds the targets there.
cross_build() {
    "$root/scripts/setup"
    cmake --preset cross -S "$root" -B "$build_dir" >/dev/null
    cmake --build "$build_dir" --target "$@"
}

# on_display COMMAND...: runs the command on the display, or where there is
# none on a virtual one with room for Wine's desktop.
on_display() {
    if [[ -n ${DISPLAY:-} ]]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    fi
}

# on_own_display "$@": runs the calling script again, with its arguments, on a
# virtual display of its own the size of Wine's desktop, unless it already
# runs there; so that a picture does not depend on the screen it came from.
on_own_display() {
    [[ -z ${TRAINER_OWN_DISPLAY:-} ]] || return 0
    export TRAINER_OWN_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 ${kDesktopWidth}x${kDesktopHeight}x24" "$0" "$@"
}
