#!/usr/bin/env bash
# music.sh STYLE OUT.mp3 : composes a loopable tune (tune.py) and writes it as an MP3.
set -euo pipefail
style=$1 out=$2
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$here/tune.py" "$style" 1 "$tmp/tune.wav"
lame --quiet -m m -b 96 "$tmp/tune.wav" "$tmp/out.mp3"
mkdir -p "$(dirname "$out")"
mv "$tmp/out.mp3" "$out"
