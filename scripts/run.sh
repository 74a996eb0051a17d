#!/usr/bin/env bash
# Builds the program and what it loads (the page-view library, helper programs, the data files
# beside it: the dependencies of the brontavik target) and starts it on its shipped default data.
# The tests and benchmarks are built by scripts/test.sh and by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target brontavik
exec ./build/bin/brontavik "$@"
