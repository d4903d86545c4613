#!/usr/bin/env bash
# Configures and builds Reservium in ./build (Release with debug information).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, when the machine has it, makes a rebuild of unchanged files instant.
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
