#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-ci -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRONTAVIK_SANITIZE=ON >/dev/null
cmake --build build-ci
QT_QPA_PLATFORM=offscreen ctest --test-dir build-ci --output-on-failure -j "$(nproc)"
