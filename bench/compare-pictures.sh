#!/usr/bin/env bash
# Runs the picture benchmarks of this build and of an earlier revision of the
# program alternately, so that both meet the same machine at the same time:
#   bench/compare-pictures.sh [revision] [rounds]
# The revision (by default the last one that decoded pictures in the
# program) is checked out in a worktree under build-compare/ and built with
# this build's picture benchmarks copied in; each round runs the earlier
# build, then this one, and the medians of the rounds are printed.
set -euo pipefail
rev=${1:-7f449c8}
rounds=${2:-5}
top=$(git rev-parse --show-toplevel)
old=$top/build-compare/$rev
if [ ! -d "$old/src" ]; then
  git -C "$top" worktree add --detach "$old/src" "$rev" >/dev/null
fi
cp "$top/bench/PictureDocumentsBench.cpp" "$top/bench/PicturesBench.cpp" "$old/src/bench/"
cmake -S "$old/src" -B "$old/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$old/build" -j "$(nproc)" --target plumtree_bench >/dev/null
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$top/build" -j "$(nproc)" --target plumtree_bench >/dev/null

filter='OpenPictureDocument|ReadPicture/6'
results=$(mktemp)
run() {
  local which=$1 bench=$2
  (cd "$(dirname "$bench")" &&
    xvfb-run -a "$bench" --benchmark_filter="$filter" --benchmark_repetitions=1 --benchmark_format=csv 2>/dev/null) |
    grep -E '^"BM_' | sed "s/^/$which,/" >>"$results"
}
for i in $(seq "$rounds"); do
  run before "$old/build/bench/plumtree_bench"
  run after "$top/build/bench/plumtree_bench"
done
python3 - "$results" <<'PY'
import csv, statistics, sys
times = {}
for row in csv.reader(open(sys.argv[1])):
    which, name, real = row[0], row[1], float(row[3])
    times.setdefault(name, {}).setdefault(which, []).append(real)
print(f"{'benchmark':44} {'before':>10} {'after':>10} {'ratio':>7}  (median real ms)")
for name, t in times.items():
    b, a = statistics.median(t.get('before', [0])), statistics.median(t.get('after', [0]))
    print(f"{name:44} {b:10.1f} {a:10.1f} {a / b if b else 0:7.2f}")
PY
rm -f "$results"
