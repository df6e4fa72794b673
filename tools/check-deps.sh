#!/usr/bin/env bash
# Fails when the configured build found a CMake package, a pkg-config library
# or a program that tools/deps.sh would not install on a fresh machine: for
# every <Name>_DIR entry of the CMake cache that holds the package's config
# file, every library pkg-config gave (pkgcfg_lib_* entries), and the build
# tool and compiler (CMAKE_MAKE_PROGRAM, CMAKE_CXX_COMPILER), the Debian package owning
# that file (dpkg -S) must be one of the packages listed in tools/deps.sh or
# one of their dependencies (apt-cache depends --recurse --no-recommends).
# Names the missing package and exits 1; exits 0 when every package is covered.
#
# Usage: tools/check-deps.sh [build-dir]   (default: build)
# The dependency closure of the list is kept in <build-dir>/deps-closure.txt and
# computed again only when the list or the apt and dpkg databases change.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cache="$build/CMakeCache.txt"
if [ ! -f "$cache" ]; then
  echo "check-deps: $cache not found: configure the build first" >&2
  exit 2
fi

mapfile -t listed < <(bash tools/deps.sh --list)

# The closure of the list, cached under a key of the list and the databases
# apt-cache reads.
stamp() { stat -c '%n %Y %s' "$@" 2>/dev/null || true; }
key="$(
  {
    printf '%s\n' "${listed[@]}" | sort
    stamp /var/lib/dpkg/status /var/cache/apt/pkgcache.bin /var/lib/apt/lists/*_Packages*
  } | sha256sum | cut -d' ' -f1
)"
closure_file="$build/deps-closure.txt"
if [ ! -f "$closure_file" ] || [ "$(head -n1 "$closure_file")" != "key $key" ]; then
  if ! out="$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>&1)"; then
    echo "check-deps: apt-cache cannot resolve the packages of tools/deps.sh" \
      "(run bash tools/deps.sh, which updates the apt lists):" >&2
    echo "$out" | grep -E '^(E|W):' >&2 || true
    exit 2
  fi
  tmp="$(mktemp "$closure_file.XXXXXX")"
  {
    echo "key $key"
    # Unindented lines are the packages reached; <name> marks a virtual one.
    echo "$out" | grep -v '^ ' | sed -e '/^</!s/:[a-z0-9]*$//' | sort -u
  } > "$tmp"
  mv "$tmp" "$closure_file"
fi
declare -A closure=()
while read -r p; do closure["$p"]=1; done < <(tail -n +2 "$closure_file")

# Entries of the form Name_DIR:PATH=/dir whose dir holds Name's config file.
names=()
configs=()
while IFS= read -r line; do
  name="${line%%_DIR:*}"
  dir="${line#*=}"
  lower="$(echo "$name" | tr '[:upper:]' '[:lower:]')"
  for f in "$dir/${name}Config.cmake" "$dir/${lower}-config.cmake"; do
    if [ -f "$f" ]; then
      names+=("$name")
      configs+=("$f")
      break
    fi
  done
done < <(grep -E '^[A-Za-z0-9_.+-]+_DIR:PATH=/' "$cache" | sort)
# Libraries found through pkg-config: pkgcfg_lib_<PREFIX>_<lib>:FILEPATH=/path,
# the development link of the library, owned by its -dev package.
while IFS= read -r line; do
  name="${line%%:FILEPATH=*}"
  file="${line#*=}"
  if [ -f "$file" ]; then
    names+=("${name#pkgcfg_lib_}")
    configs+=("$file")
  fi
done < <(grep -E '^pkgcfg_lib_[A-Za-z0-9_.+-]+:FILEPATH=/' "$cache" | sort)
# The programs the build runs: the build tool the generator chose (ninja or
# make) and the compiler.
while IFS= read -r line; do
  name="${line%%:FILEPATH=*}"
  file="${line#*=}"
  if [ -f "$file" ]; then
    names+=("$name")
    configs+=("$file")
  fi
done < <(grep -E '^CMAKE_(MAKE_PROGRAM|CXX_COMPILER):FILEPATH=/' "$cache" | sort)
[ ${#configs[@]} -gt 0 ] || exit 0

# One dpkg -S for all files ("pkg:arch, pkg2:arch: /path" per file found); a
# merged /usr may know a file under its real path only.
declare -A owner=()
owned() {
  dpkg -S "$@" 2>/dev/null | grep -v '^diversion' | while IFS= read -r l; do
    printf '%s\t%s\n' "${l##*: }" "${l%: /*}"
  done
}
while IFS=$'\t' read -r path pkgs; do owner["$path"]="$pkgs"; done < <(owned "${configs[@]}")
for f in "${configs[@]}"; do
  if [ -z "${owner[$f]:-}" ]; then
    real="$(readlink -f "$f")"
    while IFS=$'\t' read -r path pkgs; do owner["$f"]="$pkgs"; done < <(owned "$real")
  fi
done

missing=0
for i in "${!configs[@]}"; do
  name="${names[$i]}"
  config="${configs[$i]}"
  if [ -z "${owner[$config]:-}" ]; then
    echo "check-deps: $name ($config) comes from no Debian package;" \
      "tools/deps.sh cannot install it on a fresh machine" >&2
    missing=1
    continue
  fi
  pkgs=()
  IFS=', ' read -r -a pkgs <<< "${owner[$config]}"
  covered=0
  for p in "${pkgs[@]}"; do
    p="${p%%:*}"
    if [ -n "$p" ] && [ -n "${closure[$p]:-}" ]; then covered=1; break; fi
  done
  if [ "$covered" -eq 0 ]; then
    echo "check-deps: the build uses $name from the package ${pkgs[0]%%:*}," \
      "which tools/deps.sh does not install (add ${pkgs[0]%%:*} to its list)" >&2
    missing=1
  fi
done

exit "$missing"
