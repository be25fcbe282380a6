#!/usr/bin/env bash
# Builds the fuzzers with clang in a build folder of its own and runs each for a bounded time from
# a small seed corpus: the AMF3 records and the ZIP reader for FUZZ_SECONDS each, and the three
# small text parsers (entry names, size reply, content-info file) for a third of it each, so that
# the whole run stays within three times FUZZ_SECONDS. FUZZ_BUILD_DIR, FUZZ_RUNS and FUZZ_SECONDS
# change the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build-fuzz}
runs=${FUZZ_RUNS:-200000}
seconds=${FUZZ_SECONDS:-60}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVK_FUZZERS=ON -DVK_TESTS=ON -DVK_BENCHMARKS=OFF
cmake --build "$build" --target fuzz_amf3 fuzz_amf3_seeds fuzz_entry_names fuzz_size_reply fuzz_content_info fuzz_zip

fuzz="$build/tests/fuzz"
seeds="$fuzz/seeds"
corpus="$fuzz/corpus"
mkdir -p "$corpus"
"$fuzz/fuzz_amf3_seeds" "$seeds"
# New inputs go into the corpus folder; the seeds stay as they are. Any crash leaves its input in
# the build folder and fails the script.
"$fuzz/fuzz_amf3" -runs="$runs" -max_total_time="$seconds" -max_len=4096 \
  -artifact_prefix="$fuzz/" "$corpus" "$seeds"

# The entry-name, size-reply and content-info parsers, and the ZIP reader, from small seeds.
for target in entry_names size_reply content_info zip; do
  mkdir -p "$fuzz/corpus_$target" "$fuzz/seeds_$target"
done
printf 'modules/lees/sinne_a.txt' > "$fuzz/seeds_entry_names/file"
printf 'sounds/afr/' > "$fuzz/seeds_entry_names/folder"
printf 'a\\..\\b/c.d/e.png' > "$fuzz/seeds_entry_names/climb"
printf 'ZIPSIZE=1048576' > "$fuzz/seeds_size_reply/reply"
printf ' ZIPSIZE = -12.5 \r\n' > "$fuzz/seeds_size_reply/odd"
printf 'zipfile=vum.zip\r\nsize=1234\r\ncontentid=vum\r\nintromovie=modules/intro\r\n\r\n' > "$fuzz/seeds_content_info/cif"
printf 'ZIPFILE=a.zip\nsize=1e3\rdownloadbaseurl=https://x/\r\n' > "$fuzz/seeds_content_info/loose"
python3 - "$fuzz/seeds_zip/small.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("modules/", "")
    z.writestr("modules/a.txt", "hello " * 20)
    z.writestr("sounds/afr/b.mp3", b"ID3" + bytes(40), compress_type=zipfile.ZIP_STORED)
PY
short=$(( seconds / 3 > 0 ? seconds / 3 : 1 ))
for target in entry_names size_reply content_info; do
  "$fuzz/fuzz_$target" -runs="$runs" -max_total_time="$short" -max_len=1024 \
    -artifact_prefix="$fuzz/" "$fuzz/corpus_$target" "$fuzz/seeds_$target"
done
# The reader says one line for every damaged archive it is given; only libFuzzer's own lines are kept.
"$fuzz/fuzz_zip" -runs="$runs" -max_total_time="$seconds" -max_len=8192 \
  -artifact_prefix="$fuzz/" "$fuzz/corpus_zip" "$fuzz/seeds_zip" 2>&1 | grep -v '^zip: '
