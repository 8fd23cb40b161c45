#!/usr/bin/env bash
# `make fuzz`: builds the libFuzzer targets with clang and runs each for a while.
#   fuzz/run.sh [SECONDS] [TARGET...]      (default 60 s, every target)
#   FUZZ_WORKERS=N runs N fuzzing processes per target side by side.
# Each target starts from the real files the content builder writes and from the kept
# regression inputs; its corpus grows in build-fuzz/fuzz/corpus/<target>/, and a crash is
# written to build-fuzz/fuzz/crashes/<target>/. Copy a crash into fuzz/regressions/<target>/
# once it is mended: `make test` replays that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
workers="${FUZZ_WORKERS:-1}"
shift || true

clang=""
for v in 19 18 17 16; do
  if command -v "clang++-$v" >/dev/null; then clang="$v"; break; fi
done
if [ -z "$clang" ]; then
  echo "fuzz: needs clang 16 or later (scripts/setup fuzz installs it)" >&2
  exit 2
fi

build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC="clang-$clang" CXX="clang++-$clang" cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target fuzz_all content lists_seed

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

game="$PWD/$build/game"
export FUZZ_GAME_DIR="$game"
# The game's save folders go under TMPDIR; in memory, a save's flush to disk costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
printf '%-12s %12s %8s\n' target executions crashes > "$build/fuzz/summary.txt"
for t in "${targets[@]}"; do
  corpus="$PWD/$build/fuzz/corpus/$t"
  crashes="$PWD/$build/fuzz/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  # libFuzzer takes folders: the seed files are gathered into one.
  seeddir="$PWD/$build/fuzz/seeds/$t"
  rm -rf "$seeddir"
  mkdir -p "$seeddir"
  read -r -a paths < "$build/fuzz/$t.seeds" || true
  n=0
  # A target with no seed files in the game folder starts from its regressions alone.
  if [ ${#paths[@]} -gt 0 ]; then
    while IFS= read -r -d '' f; do
      n=$((n + 1))
      cp "$f" "$seeddir/$n-$(basename "$f")"
    done < <(find "${paths[@]}" -type f -print0)
  fi
  seeds=("$seeddir")
  [ -d "fuzz/regressions/$t" ] && seeds+=("$PWD/fuzz/regressions/$t")
  # FUZZ_WORKERS processes share the corpus; their executions are added up.
  logs=()
  pids=()
  echo "== $t: $seconds s, $workers worker(s)"
  for w in $(seq 1 "$workers"); do
    log="$PWD/$build/fuzz/$t.$w.log"
    logs+=("$log")
    # -detect_leaks=0: the game keeps its state from one input to the next, so libFuzzer's
    # check after each input (run again when allocations and frees differ) ran nearly every
    # input twice. The sanitizer still checks for leaks when the process ends.
    (cd "$game" && exec "$OLDPWD/$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -detect_leaks=0 \
        -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}") > "$log" 2>&1 &
    pids+=($!)
  done
  rc=0
  for p in "${pids[@]}"; do wait "$p" || rc=$?; done
  execs=0
  for log in "${logs[@]}"; do
    n=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    execs=$((execs + ${n:-0}))
  done
  # A slow unit is only noted: a loaded machine makes them; a hang is a timeout- file.
  found=$(find "$crashes" -type f ! -name 'slow-unit-*' | wc -l)
  printf '%-12s %12s %8s\n' "$t" "$execs" "$found" | tee -a "$build/fuzz/summary.txt"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    for log in "${logs[@]}"; do tail -n 30 "$log"; done
  fi
done
cat "$build/fuzz/summary.txt"
exit $status
