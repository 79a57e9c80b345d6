#!/bin/sh
# Runs one fuzz target: fuzz/run.sh BUILD_DIR NAME SECONDS
#   SECONDS 0: every seed and every saved crash once, so a mended crash stays mended (the suite);
#   otherwise: fuzzes that long, growing BUILD_DIR/fuzz/corpus/NAME, and saves what crashes under
#   fuzz/crashes/NAME/ to be mended and committed.
set -eu
build=$1 name=$2 seconds=$3
here=$(cd "$(dirname "$0")" && pwd)
target="$build/fuzz/fuzz_$name"
seeds="$build/fuzz/seeds/$name"
crashes="$here/crashes/$name"
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ "$seconds" = 0 ]; then
  set -- "$seeds"
  if [ -d "$crashes" ]; then set -- "$@" "$crashes"; fi
  exec "$target" -runs=0 "$@"
fi
corpus="$build/fuzz/corpus/$name"
mkdir -p "$corpus" "$crashes"
exec "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$crashes/" "$corpus" "$seeds"
