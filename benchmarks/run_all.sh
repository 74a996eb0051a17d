#!/usr/bin/env bash
# Runs every timing program of a build, each offscreen and then on an X11 display of its
# own (a fresh Xvfb with the openbox window manager, as a desktop has one), and prints one
# table of their figures side by side. Builds nothing: build the programs first, e.g.
#
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
#   bash benchmarks/run_all.sh build-rel [--runs N] [--keep folder]
#
# Each program prints its table lines as "table | what | figure"; the two runs of a
# program follow each other, so that both meet the same load of the machine. realpath_bench
# starts the real program (bin/brontavik) and walks it to a sheet's preview on each display,
# pdf_bench compares the long reports with plain programs written apart from it. --keep
# leaves each program's whole output, and what it said on stderr, in that folder;
# ONLY="sheet_bench search_bench" runs only those. Needs Xvfb, xprop and openbox, which
# scripts/setup.sh installs (Debian packages xvfb, x11-utils, openbox).
set -euo pipefail

usage() { echo "usage: $0 build-dir [--runs N] [--keep folder]" >&2; exit 2; }
[ $# -ge 1 ] || usage
build=$1
shift
runs=
keep=
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=${2:?}; shift 2 ;;
    --keep) keep=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
bin=$build/bin
[ -d "$bin" ] || { echo "$bin: no such folder (build the programs first)" >&2; exit 2; }
source "$(dirname "$0")/xdisplay.sh"
need_x_tools

benches=()
for b in ${ONLY:-startup_bench window_bench search_bench jobsearch_bench sheet_bench pdf_bench report_bench realpath_bench}; do
  if [ -x "$bin/$b" ]; then benches+=("$b"); else echo "note: $bin/$b not built, left out" >&2; fi
done
[ ${#benches[@]} -gt 0 ] || { echo "no benchmark programs in $bin" >&2; exit 2; }

out=$(mktemp -d)
cleanup() {
  stop_x_display
  [ -n "$keep" ] && { mkdir -p "$keep"; cp "$out"/*.txt "$out"/*.err "$keep"/ 2>/dev/null || true; }
  rm -rf "$out"
}
trap cleanup EXIT
start_x_display

load() { cut -d' ' -f1-3 /proc/loadavg; }
args=()
[ -n "$runs" ] && args=(--runs "$runs")
started_load=$(load)
for b in "${benches[@]}"; do
  echo "running $b offscreen ..." >&2
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$bin/$b" "${args[@]}" >"$out/$b-offscreen.txt" \
    2>"$out/$b-offscreen.err" || echo "$b failed offscreen (see its output with --keep)" >&2
  echo "running $b on X11 ($display) ..." >&2
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=$display "$bin/$b" "${args[@]}" >"$out/$b-x11.txt" \
    2>"$out/$b-x11.err" || echo "$b failed on X11 (see its output with --keep)" >&2
done
ended_load=$(load)

# One row per "what", in the order the programs print them.
echo "Benchmarks of $build on $(nproc) cores; load average $started_load at the start, $ended_load at the end"
echo
echo "| what | offscreen | X11 (Xvfb, openbox) |"
echo "| --- | --- | --- |"
for b in "${benches[@]}"; do
  awk -F' [|] ' '
    { side = FILENAME ~ /-x11[.]txt$/ ? 2 : 1 }
    /^table [|] / {
      if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 }
      fig[$2, side] = $3
    }
    END {
      for (i = 1; i <= n; i++) {
        w = order[i]
        a = ((w, 1) in fig) ? fig[w, 1] : "-"
        x = ((w, 2) in fig) ? fig[w, 2] : "-"
        printf "| %s | %s | %s |\n", w, a, x
      }
    }' "$out/$b-offscreen.txt" "$out/$b-x11.txt"
done
