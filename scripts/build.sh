#!/usr/bin/env bash
# Configures and builds everything into build/ (the program is build/quorvanta-signage).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/env.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
