#!/usr/bin/env bash
# narrate.sh LANG OUT.mp3 TEXT
# Speaks TEXT with the voice of LANG ("a" Afrikaans, "e" English) and writes it as a mono MP3.
# The voice is a slow, friendly one for young listeners.
set -euo pipefail
lang=$1 out=$2 text=$3
case "$lang" in
  a) voice="af+f3" ;;
  e) voice="en+f3" ;;
  *) echo "narrate: unknown language '$lang'" >&2; exit 2 ;;
esac
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
espeak-ng -v "$voice" -s 135 -p 58 -g 2 -w "$tmp/voice.wav" -- "$text"
# A little silence at both ends keeps the first and last sounds from being clipped on playback.
sox -q "$tmp/voice.wav" -r 22050 -c 1 "$tmp/padded.wav" pad 0.05 0.1 norm -1
lame --quiet -m m -b 56 "$tmp/padded.wav" "$tmp/out.mp3"
mkdir -p "$(dirname "$out")"
mv "$tmp/out.mp3" "$out"
