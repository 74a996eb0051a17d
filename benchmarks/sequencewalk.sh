#!/usr/bin/env bash
# A long run of the sequence walker (tests/walker): K sequences of M steps over the real
# windows, offscreen, or with --xvfb on a fresh Xvfb with the openbox window manager, where
# the program's message boxes are real ones, answered by a click once they have the
# keyboard, so the keyboard's way back after each box is the desktop's. Builds nothing:
# build the walker first (a Release build is fine for long runs), e.g.
#
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target sequencewalk
#   bash benchmarks/sequencewalk.sh build-rel --sequences 1000 --steps 50
#   bash benchmarks/sequencewalk.sh build-rel --sequences 100 --steps 50 --xvfb
#
# Prints what the walker prints (each broken sequence cut down, the share of sequences that
# reached each window, then "sequences K, steps S,
# broken B") and the time taken; exits as the walker does. --seed N starts at that seed
# (default 1); --keep-going goes on after a broken sequence; --display N asks for that X
# display number (default: the first free one from :100). Needs Xvfb, xprop and openbox
# for --xvfb (scripts/setup.sh installs them), and pdftotext for the printed sheets' check.
set -euo pipefail

usage() {
  echo "usage: $0 build-dir [--sequences K] [--steps M] [--seed N] [--xvfb] [--display N] [--keep-going]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
build=$1
shift
sequences=1000
steps=50
seed=1
xvfb=
wanted=
walker_args=()
while [ $# -gt 0 ]; do
  case $1 in
    --sequences) sequences=${2:?}; shift 2 ;;
    --steps) steps=${2:?}; shift 2 ;;
    --seed) seed=${2:?}; shift 2 ;;
    --xvfb) xvfb=1; shift ;;
    --display) wanted=${2:?}; shift 2 ;;
    --keep-going) walker_args+=(--keep-going); shift ;;
    *) usage ;;
  esac
done
walker=$build/bin/sequencewalk
[ -x "$walker" ] || { echo "$walker: not built (cmake --build $build --target sequencewalk)" >&2; exit 2; }

export QTWEBENGINE_DISABLE_SANDBOX=1 LC_ALL=C.UTF-8
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:new_delete_type_mismatch=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

started=$(date +%s)
if [ -z "$xvfb" ]; then
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$walker" --reach --seed "$seed" --sequences "$sequences" \
    --steps "$steps" "${walker_args[@]}" && status=0 || status=$?
  echo "offscreen, $(( $(date +%s) - started )) s"
  exit "$status"
fi

source "$(dirname "$0")/xdisplay.sh"
need_x_tools
out=$(mktemp -d)
cleanup() {
  stop_x_display
  rm -rf "$out"
}
trap cleanup EXIT
start_x_display "$wanted"

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=$display "$walker" --real-boxes --reach --seed "$seed" \
  --sequences "$sequences" --steps "$steps" "${walker_args[@]}" && status=0 || status=$?
echo "X11 ($display, openbox), $(( $(date +%s) - started )) s"
exit "$status"
