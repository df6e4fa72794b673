#!/usr/bin/env bash
# Installs, with apt, whatever build, run and test dependency is missing.
# With --list, prints the packages, one a line, and installs nothing
# (tools/check-deps.sh checks the build against this list).
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
  qt6-svg-dev qt6-pdf-dev qt6-translations-l10n breeze-icon-theme
  libsodium-dev libfontconfig-dev libxlsxwriter-dev ffmpeg fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils xvfb xdotool imagemagick python3-openpyxl
  clang libclang-rt-dev
)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${PKGS[@]}"
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# A machine whose apt lists were never fetched (or were cleaned) knows only
# what is installed: fetch them when apt has no candidate for a listed package.
updated=0
known="$(apt-cache policy "${PKGS[@]}" 2>/dev/null | grep -c 'Candidate: [^(]' || true)"
if [ "$known" -lt ${#PKGS[@]} ]; then
  $SUDO apt-get update -qq
  updated=1
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$updated" -eq 1 ] || $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
