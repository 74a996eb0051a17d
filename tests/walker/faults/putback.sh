#!/usr/bin/env bash
# Measures the sequence walker by putting faults back. Each NN-name.patch beside this
# script puts one mended fault back (its first line says which); for each, the script takes
# a clean copy of the tree, applies the patch, builds the walker (Release, only the
# sequencewalk target), runs it offscreen from fresh seeds until the first broken sequence
# or the last one, and prints a row: the fault, whether the walker found it, after how many
# sequences, and the rule that broke. A walker that finds faults it was never shown finds
# the faults to come; one that finds only those it was tuned on does not. Not part of CI.
#
#   bash tests/walker/faults/putback.sh                       every patch, 300 x 50, 2 at once
#   bash tests/walker/faults/putback.sh --faults '0[1-5]* 3*' --sequences 100 --jobs 1
#
# Options:
#   --faults 'P ...'   which patches (shell patterns on their names, measured in that
#                      order; default all)
#   --sequences K      at most K sequences per fault (default 300)
#   --steps M          steps per sequence (default 50)
#   --seed N           first seed (default: taken from the clock, so each run walks anew;
#                      every fault of a run starts from the same seed)
#   --jobs J           faults measured side by side, each with a copy and a build of its
#                      own (default 2: a build and a walk take a core or more each)
#   --rev R            the commit copied (default HEAD of this tree); the patches are
#                      those of the working tree
#   --workdir D        where the copies and builds live (default: a folder under /tmp,
#                      removed at the end). A folder kept between runs is reused: each
#                      copy is built once, then each fault rebuilds only what it touches.
#                      Under ccache's base_dir the first build is mostly cache hits.
#   --baseline         also walk the copy without any patch (row "none"): a break there
#                      is the walker's or the tree's, and the other rows mean little
#   --cut              cut each broken sequence down and keep the walker's whole output
#                      (the step list to replay) in the work folder's log of that fault
#   --xvfb             walk on an X display of its own (Xvfb with openbox, real message
#                      boxes) instead of offscreen: the keys then have the desktop's
#                      bindings (a line box takes Ctrl+E as the end of its line), which
#                      the offscreen platform does not have
#
# Each fault's walker output is in WORKDIR/logs/NAME.log. A patch that no longer applies,
# or whose tree does not build, gets a row saying so: remake it against today's code.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(git -C "$here" rev-parse --show-toplevel)

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d' >&2
  exit 2
}

patterns='*'
sequences=300
steps=50
seed=
jobs=2
rev=HEAD
workdir=
baseline=
cut=
xvfb=
while [ $# -gt 0 ]; do
  case $1 in
    --faults) patterns=${2:?}; shift 2 ;;
    --sequences) sequences=${2:?}; shift 2 ;;
    --steps) steps=${2:?}; shift 2 ;;
    --seed) seed=${2:?}; shift 2 ;;
    --jobs) jobs=${2:?}; shift 2 ;;
    --rev) rev=${2:?}; shift 2 ;;
    --workdir) workdir=${2:?}; shift 2 ;;
    --baseline) baseline=1; shift ;;
    --cut) cut=1; shift ;;
    --xvfb) xvfb=1; shift ;;
    *) usage ;;
  esac
done
[ "$jobs" -ge 1 ] 2>/dev/null || usage
# A fresh seed per run, far from the seeds CI keeps.
[ -n "$seed" ] || seed=$(( ($(date +%s) % 100000) * 1000 + 20000000 ))
commit=$(git -C "$repo" rev-parse --verify "$rev^{commit}")

faults=()
[ -n "$baseline" ] && faults+=(none)
# In the order of the patterns (the first ones are measured first), each patch once.
set -f  # the patterns are matched against the names, not the files here
for pattern in $patterns; do
  set +f
  for p in "$here"/*.patch; do
    name=$(basename "$p" .patch)
    # shellcheck disable=SC2254
    case $name in $pattern) [[ " ${faults[*]} " == *" $name "* ]] || faults+=("$name") ;; esac
  done
  set -f
done
set +f
[ ${#faults[@]} -gt 0 ] || { echo "no patch matches: $patterns" >&2; exit 2; }

own_workdir=
if [ -z "$workdir" ]; then
  workdir=$(mktemp -d /tmp/putback.XXXXXX)
  own_workdir=1
fi
mkdir -p "$workdir/logs"
workdir=$(cd "$workdir" && pwd)
results=$workdir/results.$$
: > "$results"
cleanup() {
  rm -f "$results"
  [ -z "$own_workdir" ] || rm -rf "$workdir"
}
trap cleanup EXIT

# A copy of the tree at $commit with a git of its own (to undo each patch) that borrows the
# tree's objects, built once. Moved to another commit, it rewrites only the files that
# differ, so the build after it compiles only those.
prepare_slot() {
  local slot=$1 objects
  objects=$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir)/objects
  [ -d "$slot/.git" ] || git init -q "$slot"
  grep -qxF "$objects" "$slot/.git/objects/info/alternates" 2>/dev/null ||
    echo "$objects" >> "$slot/.git/objects/info/alternates"
  [ "$(git -C "$slot" rev-parse -q --verify HEAD)" = "$commit" ] || git -C "$slot" checkout -q -f --detach "$commit"
  git -C "$slot" reset -q --hard
  git -C "$slot" clean -fdq -e /build-rel
  if [ ! -f "$slot/build-rel/build.ninja" ]; then
    cmake -S "$slot" -B "$slot/build-rel" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache > "$slot/configure.log" 2>&1
  fi
}

build_slot() {
  cmake --build "$1/build-rel" --target sequencewalk > "$1/build.log" 2>&1
}

# One row: fault, found, sequences, rule.
row() {
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" >> "$results"
  printf '%-48s %-7s %-9s %s\n' "$1" "$2" "$3" "$4"
}

measure() {
  local slot=$1 fault=$2 log=$workdir/logs/$2.log
  git -C "$slot" reset -q --hard
  git -C "$slot" clean -fdq -e /build-rel
  if [ "$fault" != none ] && ! git -C "$slot" apply "$here/$fault.patch" 2> "$log"; then
    row "$fault" "-" "-" "patch does not apply (remake it): $(head -1 "$log")"
    return
  fi
  if ! build_slot "$slot"; then
    cp "$slot/build.log" "$log"
    row "$fault" "-" "-" "does not build with the patch (see $log)"
    return
  fi
  local args=(--seed "$seed" --sequences "$sequences" --steps "$steps")
  [ -n "$cut" ] || args+=(--no-shrink)
  local started status
  started=$(date +%s)
  if [ -n "$xvfb" ]; then
    bash "$repo/benchmarks/sequencewalk.sh" "$slot/build-rel" --xvfb --seed "$seed" --sequences "$sequences" \
      --steps "$steps" > "$log" 2>&1 && status=0 || status=$?
  else
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 LC_ALL=C.UTF-8 \
      "$slot/build-rel/bin/sequencewalk" "${args[@]}" > "$log" 2>&1 && status=0 || status=$?
  fi
  local took=$(( $(date +%s) - started ))
  local broken
  broken=$(grep -m1 '^broken: seed ' "$log" || true)
  if [ -n "$broken" ]; then
    local at what
    at=$(sed -E 's/^broken: seed ([0-9]+),.*/\1/' <<< "$broken")
    what=$(grep -m1 -A1 '^broken: seed ' "$log" | tail -1 | sed -E 's/^ +//' | cut -c1-160)
    row "$fault" yes "$(( at - seed + 1 ))" "$(sed -E 's/^broken: seed [0-9]+, //' <<< "$broken"): $what (${took} s)"
  elif [ "$status" -eq 0 ] && grep -q "^sequences $sequences, steps [0-9]*, broken 0" "$log"; then
    row "$fault" no "$sequences" "none broken (${took} s)"
  else
    row "$fault" "?" "-" "the walker ended with status $status without a broken sequence (see $log)"
  fi
}

worker() {
  local n=$1 slot=$workdir/slot$1 i
  prepare_slot "$slot"
  if ! build_slot "$slot"; then
    echo "slot $n: the clean tree does not build (see $slot/build.log)" >&2
    return 1
  fi
  for (( i = n - 1; i < ${#faults[@]}; i += jobs )); do measure "$slot" "${faults[$i]}"; done
  git -C "$slot" reset -q --hard
}

echo "walker put-back run: $commit, seeds from $seed, at most $sequences x $steps, $jobs at once${xvfb:+, on Xvfb}"
printf '%-48s %-7s %-9s %s\n' fault found sequences "rule that broke"
pids=()
for (( n = 1; n <= jobs && n <= ${#faults[@]}; ++n )); do
  worker "$n" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done

found=$(awk -F'\t' '$2 == "yes" && $1 != "none"' "$results" | wc -l)
total=$(awk -F'\t' '$1 != "none"' "$results" | wc -l)
echo
echo "found $found of $total faults (seeds from $seed, at most $sequences x $steps)"
sort "$results" | awk -F'\t' '{ printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }'
exit "$failed"
