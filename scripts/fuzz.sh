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
cmake --build "$build" --target fuzz_amf3 fuzz_amf3_seeds fuzz_text fuzz_zip

fuzz="$build/tests/fuzz"
seeds="$fuzz/seeds"
corpus="$fuzz/corpus"
mkdir -p "$corpus"
"$fuzz/fuzz_amf3_seeds" "$seeds"
# New inputs go into the corpus folder; the seeds stay as they are. Any crash leaves its input in
# the build folder and fails the script.
"$fuzz/fuzz_amf3" -runs="$runs" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$fuzz/" "$corpus" "$seeds"

# The content-info, size-reply and entry-name parsers, and the ZIP reader, from small seeds.
for target in text zip; do
  mkdir -p "$fuzz/corpus_$target" "$fuzz/seeds_$target"
done
printf 'zipfile=vum.zip\r\nsize=1234\r\ncontentid=vum\r\nintromovie=modules/intro\r\n\r\n' > "$fuzz/seeds_text/cif"
printf 'ZIPSIZE=1048576' > "$fuzz/seeds_text/reply"
printf 'modules/lees/sinne_a.txt' > "$fuzz/seeds_text/entry"
python3 - "$fuzz/seeds_zip/small.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("modules/", "")
    z.writestr("modules/a.txt", "hello " * 20)
    z.writestr("sounds/afr/b.mp3", b"ID3" + bytes(40), compress_type=zipfile.ZIP_STORED)
PY
"$fuzz/fuzz_text" -runs="$runs" -max_total_time="$seconds" -max_len=1024 \
  -artifact_prefix="$fuzz/" "$fuzz/corpus_text" "$fuzz/seeds_text"
# The reader says one line for every damaged archive it is given; only libFuzzer's own lines are kept.
"$fuzz/fuzz_zip" -runs="$runs" -max_total_time="$seconds" -max_len=8192 \
  -artifact_prefix="$fuzz/" "$fuzz/corpus_zip" "$fuzz/seeds_zip" 2>&1 | grep -v '^zip: '
