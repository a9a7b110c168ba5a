#!/usr/bin/env bash
# Runs each fuzzing harness for a bounded time:  fuzz/run.sh BUILD_DIR SECONDS HARNESS...
# The corpus of each harness (BUILD_DIR/fuzz-corpus/NAME) starts from the seeds
# the program's own writers make and keeps growing from run to run. A crash, a
# leak, undefined behaviour or a broken round trip stops the harness, keeps the
# input under BUILD_DIR/fuzz-crashes/NAME and fails the run.
set -uo pipefail
build=$1
seconds=$2
shift 2

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/fuzz/fuzz_seeds" "$seeds" || exit 1

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

failed=()
for name in "$@"; do
  corpus="$build/fuzz-corpus/$name"
  crashes="$build/fuzz-crashes/$name"
  log="$build/fuzz-$name.log"
  mkdir -p "$corpus" "$crashes"
  echo "== fuzz_$name: $seconds s"
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds/$name" >"$log" 2>&1
  status=$?
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$log" | sed 's/^/   /'
  if [ $status -ne 0 ]; then
    failed+=("$name")
    echo "   FAILED (exit $status); the input is in $crashes, the whole log in $log:"
    grep -E "ERROR|SUMMARY|round trip|runtime error|Test unit written" "$log" | head -20 | sed 's/^/   /'
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
