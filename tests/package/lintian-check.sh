#!/usr/bin/env bash
# lintian-check.sh BUILD_DIR OUT_DIR: builds the Debian package of BUILD_DIR with cpack into
# OUT_DIR and checks it with lintian (no error, no warning) and for its installed size.
# Exits 77 (the test's skip code) where lintian is not installed.
set -euo pipefail
build=$1
out=$2
if ! command -v lintian >/dev/null; then
    echo "lintian não está instalado: verificação do pacote pulada"
    exit 77
fi
rm -rf "$out"
mkdir -p "$out"
cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; echo "cpack falhou"; exit 1; }
shopt -s nullglob
packages=("$out"/*.deb)
if [ ${#packages[@]} -ne 1 ]; then
    echo "esperado um pacote em $out, encontrados ${#packages[@]}"
    exit 1
fi
# lintian refuses nothing for running as root, but says so; the tags are what matter.
if ! lintian --fail-on error,warning --tag-display-limit 0 "${packages[0]}"; then
    echo "lintian encontrou erros ou avisos no pacote"
    exit 1
fi
size=$(dpkg-deb -f "${packages[0]}" Installed-Size) # KiB
if [ "$size" -gt 15360 ]; then
    echo "o pacote instalado ocupa $size KiB, acima de 15 MiB"
    exit 1
fi
echo "pacote ${packages[0]}: $size KiB instalados; lintian sem erros nem avisos"
