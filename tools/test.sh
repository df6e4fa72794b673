#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (GUI tests on
# the offscreen platform). Exits non-zero when any test fails, or, right after
# configuring, when the build found a CMake package that tools/deps.sh would not
# install on a fresh machine (tools/check-deps.sh names it). With clang present,
# one of the tests runs every fuzz target over its seed corpus for a few
# seconds (tools/fuzz.sh --smoke, its own build folder build-fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
# The preset "test" (CMakePresets.json): the program's libraries optimised as
# the program is, the tests' own code without optimisation
# (cmake/LektaviaTest.cmake), no debug information (a test build compiles and
# links about a fifth faster without it), every warning an error, linked with
# gold (binutils), which links a test program in a fifth of the default
# linker's time.
# It builds with Ninja, which starts every compile as soon as what it needs is
# there; a build folder made earlier with another generator keeps it.
generator=()
if [ -f build/CMakeCache.txt ]; then
  made_with="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' build/CMakeCache.txt)"
  [ -n "$made_with" ] && generator=(-G "$made_with")
fi
cmake --preset test "${generator[@]}"
bash tools/check-deps.sh build
cmake --build build -j"$(nproc)"
# The tests run last, so their summary closes the output. Some of them spend
# most of their time waiting for programs of their own (the class quiz's lab,
# the whole lesson on its X server): one test more than there are processors
# keeps the processors busy.
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(( $(nproc) + 1 ))"
