#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it. Extra arguments go to the
# application (for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
exec build/app/vum --app-dir build/app "$@"
