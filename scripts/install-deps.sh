#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; the only place that lists them.
# Does nothing (quickly) when everything is present.
set -euo pipefail

PACKAGES=(
    cmake ninja-build pkg-config g++ git
    # clang and its runtime: the fuzz targets (libFuzzer), scripts/fuzz.sh
    clang-14 libclang-rt-14-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libcli11-dev libfmt-dev nlohmann-json3-dev libsqlite3-dev libssl-dev libcurl4-openssl-dev libglm-dev libstb-dev libopenal-dev libimgui-dev
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 xvfb xauth
    fonts-dejavu-core
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=()
elif command -v sudo >/dev/null 2>&1; then
    SUDO=(sudo)
else
    echo "error: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
