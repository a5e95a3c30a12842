#!/usr/bin/env bash
# Times the song index on a generated media tree: a bare `find`, `cat` of every
# file, `kolo_indexer build` on one core and on all cores, and a fresh `search`
# process with the open it reports, then prints the ratios. Run by hand.
#
# usage: scripts/bench-index.sh [N] [CORPUS_DIR]
#   N           songs in the tree (default 100000)
#   CORPUS_DIR  where the tree lives (default /work/corpus/media-N); made with
#               scripts/make-media-corpus.py when it is missing
# environment:
#   KOLO_INDEXER           the program to time (default build/release/bin/kolo_indexer)
#   KOLO_INDEXER_BASELINE  a second program timed the same way in the same run
#   RUNS                   runs of each timing, the best is kept (default 3)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
count=${1:-100000}
corpus=${2:-/work/corpus/media-$count}
indexer=${KOLO_INDEXER:-$root/build/release/bin/kolo_indexer}
baseline=${KOLO_INDEXER_BASELINE:-}
runs=${RUNS:-3}

if [[ ! -f $corpus/.complete ]]; then
  echo "making $count songs in $corpus" >&2
  rm -rf "$corpus"
  python3 "$root/scripts/make-media-corpus.py" "$corpus" "$count"
  touch "$corpus/.complete"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kolo-bench-index-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Best wall time in seconds of `runs` runs of the command; the peak resident
# size in KiB and the standard output of the best run go to $scratch/rss and
# $scratch/best.
best() {
  local best_s="" best_kb=0 start end s kb
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$scratch/time" "$@" >"$scratch/out" 2>"$scratch/err" ||
      { cat "$scratch/err" >&2; return 1; }
    end=$(date +%s%N)
    s=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    kb=$(tail -n 1 "$scratch/time")
    if [[ -z $best_s ]] || awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then
      best_s=$s best_kb=$kb
      cp "$scratch/out" "$scratch/best"
    fi
  done
  echo "$best_kb" >"$scratch/rss"
  echo "$best_s"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }

files=$(find "$corpus" -type f | wc -l)
cat "$corpus"/.complete >/dev/null
find "$corpus" -type f -print0 | xargs -0 cat >/dev/null  # warm the cache
t_find=$(best sh -c "find '$corpus' -type f >/dev/null")
t_cat=$(best sh -c "find '$corpus' -type f -print0 | xargs -0 cat >/dev/null")
echo "corpus: $count songs, $files files in $corpus"
printf '%-34s %8ss\n' "find" "$t_find" "cat of every file" "$t_cat"

measure() {
  local name=$1 program=$2 index=$scratch/index-$1
  local t_one t_all rss_one rss_all t_search load
  t_one=$(best taskset -c 0 "$program" build --media-root "$corpus" --out "$index")
  rss_one=$(cat "$scratch/rss")
  t_all=$(best "$program" build --media-root "$corpus" --out "$index")
  rss_all=$(cat "$scratch/rss")
  t_search=$(best "$program" search --index "$index" --query "venue standard 4242" --distance 2)
  load=$(sed -n 's/^  "loadMs": \([0-9.]*\),$/\1/p' "$scratch/best")
  printf '%-34s %8ss  %5s x find  %5s x cat  peak %d MiB\n' "$name build, 1 core" "$t_one" \
    "$(ratio "$t_one" "$t_find")" "$(ratio "$t_one" "$t_cat")" $((rss_one / 1024))
  printf '%-34s %8ss  %5s x find  %5s x cat  peak %d MiB  %s x faster than 1 core\n' \
    "$name build, $(nproc) cores" "$t_all" "$(ratio "$t_all" "$t_find")" "$(ratio "$t_all" "$t_cat")" \
    $((rss_all / 1024)) "$(ratio "$t_one" "$t_all")"
  printf '%-34s %8ss  open %s ms\n' "$name search process" "$t_search" "$load"
  echo "$t_all $load" >"$scratch/result-$name"
}

measure current "$indexer"
if [[ -n $baseline ]]; then
  measure baseline "$baseline"
  read -r now_build now_open <"$scratch/result-current"
  read -r old_build old_open <"$scratch/result-baseline"
  echo "baseline / current: build $(ratio "$old_build" "$now_build")x, open $(ratio "$old_open" "$now_open")x"
fi
