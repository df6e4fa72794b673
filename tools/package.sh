#!/usr/bin/env bash
# Builds the Debian package of a Release build in a folder of its own
# (build-release, or the folder given) and checks it with lintian: no error
# may remain. Installs with apt what the build and the check need. Not part
# of the test command: a whole Release build takes a while.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-release}"
bash tools/deps.sh
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if ! command -v lintian >/dev/null; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends lintian
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DLEKTAVIA_TESTS=OFF -DLEKTAVIA_BENCH=OFF "${launcher[@]}"
cmake --build "$out" -j"$(nproc)"
rm -f "$out"/lektavia_*.deb
(cd "$out" && cpack -G DEB)
deb="$(ls "$out"/lektavia_*.deb)"
echo "== lintian $deb"
# Errors fail the script; warnings and notes are shown.
lintian --info --display-level ">=pedantic" --fail-on error "$deb"
echo "== $deb: no lintian errors"
