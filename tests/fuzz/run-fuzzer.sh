#!/bin/sh
# Fuzzes one target for a while, starting from its checked-in corpus.
#
#   run-fuzzer.sh FUZZER CORPUS WORKDIR SECONDS
#
# New interesting inputs go to WORKDIR/new (started afresh each time), a crashing input to
# WORKDIR/crash-*; CORPUS is only read. The final statistics show the number of executions.
set -eu
fuzzer=$1 corpus=$2 work=$3 seconds=$4
rm -rf "$work/new"
mkdir -p "$work/new"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/new" "$corpus"
