#!/usr/bin/env bash
# Builds the AMF3 record fuzzer with clang in a build folder of its own and runs it for a bounded
# time from a small seed corpus. FUZZ_BUILD_DIR, FUZZ_RUNS and FUZZ_SECONDS change the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
runs=${FUZZ_RUNS:-200000}
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVK_FUZZERS=ON -DVK_TESTS=ON -DVK_BENCHMARKS=OFF
cmake --build "$build" --target fuzz_amf3 fuzz_amf3_seeds

fuzz="$build/tests/fuzz"
seeds="$fuzz/seeds"
corpus="$fuzz/corpus"
mkdir -p "$corpus"
"$fuzz/fuzz_amf3_seeds" "$seeds"
# New inputs go into the corpus folder; the seeds stay as they are. Any crash leaves its input in
# the build folder and fails the script.
"$fuzz/fuzz_amf3" -runs="$runs" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$fuzz/" "$corpus" "$seeds"
