#!/usr/bin/env bash
# Makes the user guide's pictures again (docs/guide/images/*.png): the screens over the
# sample installation on a 1366×768 virtual screen at 100 %, each picture cut to the
# program's windows. The pictures are committed; run this after a screen changes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target screenshots solario sample_installation documents help_file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{tmp,run,data,home,out}
chmod 700 "$work/run"
TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" HOME="$work/home" \
  QT_SCALE_FACTOR=1 QT_FONT_DPI=96 \
  xvfb-run -a -s "-screen 0 1366x768x24" build/tools/screenshots --windows build/solario "$work/out" >/dev/null
mkdir -p docs/guide/images
for name in menu search_usage select_page1 Form_Error_1 search_name notice_name list preview \
            detail_top detail_page2; do
  cp "$work/out/$name.png" "docs/guide/images/$name.png"
done
echo "docs/guide/images: $(ls docs/guide/images | wc -l) pictures"
