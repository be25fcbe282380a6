#!/usr/bin/env bash
# Installs what is missing, builds the application (the executable, its modules, fonts and
# content; not the tests or the benchmarks) and starts it. Extra arguments go to the
# application (for example --fullscreen; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target application --parallel "$(nproc)"
exec build/app/vum --app-dir build/app "$@"
