#!/usr/bin/env bash
# Builds the Debian package of the program: a release build installed under /usr, packed by
# CPack with the dependencies dpkg-shlibdeps finds. Writes build-package/brontavik_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dpkg-dev file  # dpkg-shlibdeps, and file, which CPack asks what is a program
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DBRONTAVIK_TESTS=OFF -DBRONTAVIK_BENCHMARKS=OFF >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls build-package/*.deb
