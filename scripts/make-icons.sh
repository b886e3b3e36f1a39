#!/bin/sh
# Renders the program's icon (resources/icons/yinglou.svg) into the PNG sizes a
# desktop looks for. Run after changing the drawing; the PNGs are kept in git.
set -e
cd "$(dirname "$0")/../resources/icons"
for size in 16 22 24 32 48 64 128 256 512; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" yinglou.svg -o "hicolor/${size}x${size}/apps/yinglou.png"
done
