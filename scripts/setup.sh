#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, skipping those already present.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    juce-modules-source libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    fonts-dejavu-core
    duktape-dev libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    ffmpeg
    xvfb openbox xdotool imagemagick x11-apps
)
if [ "${VORLANE_SETUP_EXTRA:-}" != "" ]; then
    read -r -a extra <<<"$VORLANE_SETUP_EXTRA"
    packages+=("${extra[@]}")
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        run_as_root=(sudo)
    else
        echo "Missing packages and no root rights: apt-get install ${missing[*]}" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -qq
"${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
