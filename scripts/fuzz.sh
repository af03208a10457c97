#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang and the address and
# undefined-behaviour sanitizers in a build folder of their own, then runs
# every target a fixed number of times from its seed corpus
# (tests/fuzz/corpus/<target>/), so a run is repeatable. A target's runs are
# shared by FUZZ_SHARDS processes with seeds FUZZ_SEED, FUZZ_SEED+1, ...,
# each on its own (no corpus exchange); all processes of all targets run side
# by side, FUZZ_JOBS at a time. tests/fuzz/<target>.options holds extra
# libFuzzer flags of a target. Any crash, leak, undefined behaviour or input
# that takes longer than FUZZ_TIMEOUT seconds fails the script; the input is
# kept under $FUZZ_DIR/runs/<target>/<shard>/ and the output shown.
#
#   FUZZ_DIR (build-fuzz)  FUZZ_RUNS (100000 a target)  FUZZ_SEED (1)
#   FUZZ_SHARDS (8)  FUZZ_TIMEOUT (60)  FUZZ_JOBS (nproc)
#   FUZZ_TARGETS (every target with a seed corpus)
#
# One target by hand, for longer:
#   build-fuzz/tests/fuzz/mdx_fuzz -max_total_time=600 <empty-dir> tests/fuzz/corpus/mdx_fuzz
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
case "$FUZZ_DIR" in /*) ;; *) FUZZ_DIR="$PWD/$FUZZ_DIR" ;; esac
RUNS=${FUZZ_RUNS:-100000}
SEED=${FUZZ_SEED:-1}
SHARDS=${FUZZ_SHARDS:-8}
TIMEOUT=${FUZZ_TIMEOUT:-60}
JOBS=${FUZZ_JOBS:-$(nproc)}
TARGETS=$(echo ${FUZZ_TARGETS:-$(ls tests/fuzz/corpus)})

cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTESK_FUZZ=ON -DTESK_BUILD_TESTS=OFF -DTESK_BUILD_BENCH=OFF >/dev/null
cmake --build "$FUZZ_DIR" -j"$JOBS" --target fuzz_targets

# The targets write their files under TMPDIR (memory when it can be had), in
# a folder of this run: a target that crashes or is stopped cannot remove its
# scratch folder itself, so the run removes the whole folder at its end.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=/dev/shm
fi
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/tesk-fuzz-run-XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT

# Absolute paths: the targets of the home folder's sources work in a scratch
# folder of their own.
root="$FUZZ_DIR/runs"
corpus="$PWD/tests/fuzz/corpus"
options="$PWD/tests/fuzz"
bin="$FUZZ_DIR/tests/fuzz"
rm -rf "$root"
mkdir -p "$root"
per_shard=$(( (RUNS + SHARDS - 1) / SHARDS ))

# Runs shard <n> of target <t>: output to runs/<t>/<n>/log, exit status and
# seconds to runs/<t>/<n>/status, the processor seconds it took (user and
# system, which a busy machine does not stretch as it does the seconds) to
# runs/<t>/<n>/cpu.
run_shard() {
  local t=$1 n=$2 dir="$root/$1/$2" extra=""
  mkdir -p "$dir/new"
  if [ -f "$options/$t.options" ]; then extra=$(cat "$options/$t.options"); fi
  local start=$SECONDS status=0 TIMEFORMAT='%U %S'
  # shellcheck disable=SC2086
  { time {
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$bin/$t" -runs="$per_shard" -seed="$((SEED + n))" -timeout="$TIMEOUT" -reload=0 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/" $extra \
        "$dir/new" "$corpus/$t" >"$dir/log" 2>&1 || status=$?
  }; } 2>"$dir/cpu"
  echo "$status $((SECONDS - start))" >"$dir/status"
}
export -f run_shard
export root corpus options bin per_shard SEED TIMEOUT

echo "Fuzzing: $RUNS runs a target in $SHARDS shards, seed $SEED, $JOBS processes at a time"
start=$SECONDS
# The targets that cost most a run (a table rebuilt, files written and synced
# or datagrams sent for every input) start first, so the quick ones fill the
# gaps at the end.
slow="prefix_fuzz mdx_fuzz dxcalls_fuzz names_fuzz oblast_fuzz netboard_fuzz backup_fuzz cnfg_fuzz"
started=""
for t in $slow $TARGETS; do
  case " $TARGETS " in *" $t "*) ;; *) continue ;; esac
  case " $started " in *" $t "*) continue ;; esac
  started="$started $t"
  for ((n = 0; n < SHARDS; n++)); do echo "$t $n"; done
done | xargs -P "$JOBS" -L 1 bash -c 'run_shard "$0" "$1"'
echo "Fuzzing took $((SECONDS - start)) s"

# One line a target: runs done, the slowest shard's seconds, the processor
# seconds of all its shards, the largest coverage and corpus a shard reached.
failed=0
printf '%-16s %7s %8s %7s %6s %6s %6s  %s\n' target runs seconds cpu cov ft corpus result
for t in $TARGETS; do
  runs=0 secs=0 cov=0 ft=0 corp=0 result=ok
  cpu=$(cat "$root/$t"/*/cpu 2>/dev/null | awk '{ s += $1 + $2 } END { printf "%.0f", s }')
  for ((n = 0; n < SHARDS; n++)); do
    dir="$root/$t/$n"
    read -r status s <"$dir/status"
    [ "$s" -gt "$secs" ] && secs=$s
    r=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$dir/log" | tail -1 | grep -oE '[0-9]+$' || echo 0)
    runs=$((runs + r))
    last=$(grep -E '^#[0-9]+' "$dir/log" | tail -1 || true)
    c=$(echo "$last" | grep -oE 'cov: [0-9]+' | grep -oE '[0-9]+' || echo 0)
    f=$(echo "$last" | grep -oE 'ft: [0-9]+' | grep -oE '[0-9]+' || echo 0)
    k=$(echo "$last" | grep -oE 'corp: [0-9]+' | grep -oE '[0-9]+' || echo 0)
    [ "$c" -gt "$cov" ] && cov=$c
    [ "$f" -gt "$ft" ] && ft=$f
    [ "$k" -gt "$corp" ] && corp=$k
    if [ "$status" -ne 0 ]; then
      result="FAILED (shard $n, exit $status)"
      failed=1
    fi
  done
  printf '%-16s %7s %8s %7s %6s %6s %6s  %s\n' "$t" "$runs" "$secs" "$cpu" "$cov" "$ft" "$corp" "$result"
done
echo "Processor seconds of all targets: $(cat "$root"/*/*/cpu 2>/dev/null | awk '{ s += $1 + $2 } END { printf "%.0f", s }')"
if [ "$failed" -ne 0 ]; then
  for t in $TARGETS; do
    for ((n = 0; n < SHARDS; n++)); do
      read -r status _ <"$root/$t/$n/status"
      if [ "$status" -ne 0 ]; then
        echo "==== $t shard $n (seed $((SEED + n)); inputs kept in $root/$t/$n/)"
        grep -vE '^#[0-9]+|^INFO:|NEW_FUNC' "$root/$t/$n/log" | tail -n 60
      fi
    done
  done
  exit 1
fi
