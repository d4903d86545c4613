#!/usr/bin/env bash
# Makes the user guide's pictures in data/guide from the program itself: the theory models as
# scenes, the tutorial's windows grabbed offscreen, the first page of the tutorial's report and
# its drawings (on the sheet the drawing command chooses, in colour) through reservium-cli. Run
# it after a build whenever a window or a scene the guide shows changes:
#   scripts/guide-pictures.sh
# Needs pdftoppm (poppler-utils).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target guide_pictures reservium-cli >/dev/null
out=data/guide
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export RESERVIUM_HOME="$work/home"
QT_QPA_PLATFORM=offscreen build/tools/guide_pictures "$out" "$work"
cli=build/src/cli/reservium-cli
"$cli" report "$work/elevado.rsv" "$work/relatorio.pdf"
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$work/relatorio.pdf" "$out/tutorial-elevado-8-relatorio"
"$cli" drawing --plot cor "$work/elevado.rsv" "$work/desenho.pdf"
pdftoppm -png -scale-to 1000 -f 1 -l 1 -singlefile "$work/desenho.pdf" "$out/tutorial-elevado-9-desenho"
"$cli" drawing --plot cor "$work/enterrado.rsv" "$work/desenho-enterrado.pdf"
pdftoppm -png -scale-to 1000 -f 1 -l 1 -singlefile "$work/desenho-enterrado.pdf" \
    "$out/tutorial-enterrado-4-desenho"
ls -l "$out"
