#!/usr/bin/env bash
# soundfx.sh OUT.mp3 SOX-EFFECT-ARGS...
# Makes a short effect from a sox synthesis recipe (the arguments after "sox -n OUT.wav") and
# writes it as an MP3.
set -euo pipefail
out=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -q -n -r 44100 -c 1 "$tmp/fx.wav" "$@"
sox -q "$tmp/fx.wav" "$tmp/norm.wav" norm -3
lame --quiet -m m -b 96 "$tmp/norm.wav" "$tmp/out.mp3"
mkdir -p "$(dirname "$out")"
mv "$tmp/out.mp3" "$out"
