#!/usr/bin/env bash
# Plays a whole lesson in the real program on a private X server
# (tools/lesson_e2e.py): real mouse and keyboard events, a screenshot per step
# in <build-dir>/lesson/, and the files the lesson wrote checked at the end.
# Exits non-zero naming the step whose result was not there.
#
# Usage: tools/lesson-e2e.sh [build-dir]   (default: build; the program must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
for tool in Xvfb xdotool xkbcomp import python3; do
  if ! command -v "$tool" > /dev/null; then
    echo "lesson-e2e: $tool not found (bash tools/deps.sh installs it)" >&2
    exit 2
  fi
done
exe="$build/src/lektavia"
if [ ! -x "$exe" ]; then
  echo "lesson-e2e: $exe not found: build the program first" >&2
  exit 2
fi
exec python3 tools/lesson_e2e.py "$exe" "$build/lesson"
