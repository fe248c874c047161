#!/usr/bin/env bash
# Renders the PNG icons from the two drawings; run it after changing either and
# commit the results (the program embeds them, so a build needs no SVG renderer).
# The package's tests check that the committed PNGs still match the drawings.
set -euo pipefail
cd "$(dirname "$0")"
ID=com.orbelwerks.quorvanta.signage
for size in 16 24 32 48 64 128 256 512; do
  src=$ID.svg
  [ "$size" -eq 16 ] && src=$ID-16.svg  # drawn on its own pixel grid
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$src" -o "hicolor/${size}x${size}/apps/$ID.png"
done
