#!/usr/bin/env bash
# Builds the Debian package of the program: a release build installed under /usr, packed by
# CPack with the dependencies dpkg-shlibdeps finds. Writes build-package/brontavik_<version>_<arch>.deb.
#
# The build takes the distribution's hardening flags (dpkg-buildflags with every hardening
# feature: _FORTIFY_SOURCE, the stack protector, relro and bind-now) and maps the source
# folder, which holds the build folder, to "." in everything the compiler writes (__FILE__
# in the assertions and warnings, debug information), so that no binary of the package holds
# a path of the folder it was built in. With --check, lintian then looks the package over
# and the installed binaries are checked for that path and for bind-now.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[ "${1:-}" = --check ] && check=true
extra=(dpkg-dev file)  # dpkg-shlibdeps and dpkg-buildflags, and file, which CPack asks what is a program
$check && extra+=(lintian binutils)
bash scripts/setup.sh "${extra[@]}"
src=$(pwd)
real=$(pwd -P)
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
CFLAGS=$(dpkg-buildflags --get CFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
map="-ffile-prefix-map=$src=."
[ "$real" = "$src" ] || map+=" -ffile-prefix-map=$real=."
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DBRONTAVIK_TESTS=OFF -DBRONTAVIK_BENCHMARKS=OFF \
      "-DCMAKE_C_FLAGS=$CPPFLAGS $CFLAGS $map" "-DCMAKE_CXX_FLAGS=$CPPFLAGS $CXXFLAGS $map" \
      "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" "-DCMAKE_SHARED_LINKER_FLAGS=$LDFLAGS" \
      "-DCMAKE_MODULE_LINKER_FLAGS=$LDFLAGS" >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
deb=$(ls build-package/*.deb)
echo "$deb"
$check || exit 0

# The package's files: none holds a path of the build's folders, every binary is linked with
# bind-now, and lintian's view.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
status=0
if held=$(grep -rlaF -e "$src" -e "$real" "$unpacked"); then
  echo "these files hold a path of the build folder:"
  echo "$held" | sed "s|^$unpacked||"
  status=1
fi
while IFS= read -r f; do
  file -b "$f" | grep -q '^ELF' || continue
  name=${f#"$unpacked"}
  if ! readelf -d "$f" | grep -E -q '\(BIND_NOW\)|\(FLAGS_1\).*NOW'; then
    echo "$name is not linked with bind-now"
    status=1
  fi
done < <(find "$unpacked" -type f)
# Lintian's view, shown whole; its errors and its hardening and build path tags fail the
# check. (hardening-no-fortify-functions is only noted: it also names binaries built with
# _FORTIFY_SOURCE where the compiler emitted no checked call, each buffer's size being proved
# enough or unknown to it.)
notes=$(lintian --pedantic -I "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "$notes" | grep -v package-contains-documentation-outside-usr-share-doc || true
if echo "$notes" | grep -E -q '^E: |hardening-no-(bindnow|relro|pie)|build-path'; then
  echo "lintian: errors, or hardening or build path tags"
  status=1
fi
exit $status
