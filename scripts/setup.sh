#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, skipping those already present.
set -euo pipefail

packages=(
    cmake g++ make pkg-config ccache
    juce-modules-source libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    fonts-dejavu-core
    duktape-dev libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    ffmpeg
    xvfb openbox xdotool imagemagick x11-apps
    frei0r-plugins-dev frei0r-plugins melt gstreamer1.0-tools gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good gstreamer1.0-plugins-bad locales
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

# The frei0r filter's tests read numbers in a locale whose decimal mark is a comma.
comma_locale=de_DE.UTF-8
need_locale=0
locale -a 2>/dev/null | grep -qix 'de_DE.utf8' || need_locale=1

if [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ]; then
    exit 0
fi

run_as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        run_as_root=(sudo)
    else
        echo "Missing packages or locale and no root rights: apt-get install ${missing[*]}; localedef -i de_DE -f UTF-8 $comma_locale" >&2
        exit 1
    fi
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${run_as_root[@]}" apt-get update -qq
    "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $need_locale -eq 1 ]; then
    echo "Generating the locale $comma_locale"
    "${run_as_root[@]}" localedef -i de_DE -f UTF-8 "$comma_locale"
fi
