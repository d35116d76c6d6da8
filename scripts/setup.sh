#!/usr/bin/env bash
# Installs the Debian packages the project needs, skipping those already present.
#   scripts/setup.sh [build] [demo] [test]
# Each word names a group: build (what compiling needs, with help2man for the manual pages), demo (what
# the demo runs: ffmpeg), test (what the tests run: the video tools, a virtual display, a locale with a
# decimal comma, the desktop files' validators, man, and CPack's Debian tools). With no word, all.
set -euo pipefail

build_packages=(
    cmake g++ make pkg-config ccache
    libpng-dev libjpeg-dev zlib1g-dev libfreetype-dev
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    fonts-dejavu-core
    duktape-dev libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev frei0r-plugins-dev
    help2man
)
demo_packages=(ffmpeg)
test_packages=(
    ffmpeg xvfb openbox xdotool imagemagick
    frei0r-plugins melt gstreamer1.0-tools gstreamer1.0-plugins-base
    gstreamer1.0-plugins-good gstreamer1.0-plugins-bad locales
    desktop-file-utils appstream shared-mime-info man-db dpkg-dev file
)

groups=("$@")
[ ${#groups[@]} -ne 0 ] || groups=(build demo test)
packages=()
need_juce=0
need_locale=0
juce_dir="$(cd "$(dirname "$0")/.." && pwd)/.deps/juce"
# The frei0r filter's tests read numbers in a locale whose decimal mark is a comma.
comma_locale=de_DE.UTF-8
for group in "${groups[@]}"; do
    case "$group" in
    build)
        packages+=("${build_packages[@]}")
        # JUCE's modules come from Debian's juce-modules-source. Where it is not installed, its two
        # packages are downloaded and unpacked into .deps/juce (cmake/JuceLibrary.cmake looks there):
        # installing it would bring some eighty packages, GTK's and WebKit's development files among
        # them, that the modules the project compiles do not use.
        [ -f /usr/share/juce/modules/juce_core/juce_core.h ] ||
            [ -f "$juce_dir/usr/share/juce/modules/juce_core/juce_core.h" ] || need_juce=1
        ;;
    demo) packages+=("${demo_packages[@]}") ;;
    test)
        packages+=("${test_packages[@]}")
        locale -a 2>/dev/null | grep -qix 'de_DE.utf8' || need_locale=1
        ;;
    *)
        echo "setup.sh: unknown group '$group' (build, demo or test)" >&2
        exit 2
        ;;
    esac
done
if [ "${VORLANE_SETUP_EXTRA:-}" != "" ]; then
    read -r -a extra <<<"$VORLANE_SETUP_EXTRA"
    packages+=("${extra[@]}")
fi

missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ] && [ $need_locale -eq 0 ] && [ $need_juce -eq 0 ]; then
    exit 0
fi

run_as_root=()
if [ "$(id -u)" -ne 0 ] && { [ ${#missing[@]} -ne 0 ] || [ $need_locale -eq 1 ]; }; then
    if command -v sudo >/dev/null 2>&1; then
        run_as_root=(sudo)
    else
        echo "Missing packages or locale and no root rights: apt-get install ${missing[*]}; localedef -i de_DE -f UTF-8 $comma_locale" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
# Package lists are brought up to date only by whoever may (downloading JUCE needs no root rights).
if [ ${#missing[@]} -ne 0 ] || { [ $need_juce -eq 1 ] && [ "$(id -u)" -eq 0 ]; }; then
    "${run_as_root[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    # Unpacked without a sync after each file, as Debian's container images do: a machine that stops
    # part-way through has the installation run again.
    "${run_as_root[@]}" apt-get install -y -qq --no-install-recommends -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
fi
if [ $need_juce -eq 1 ]; then
    echo "Unpacking JUCE's modules into $juce_dir"
    downloads=$(mktemp -d)
    trap 'rm -rf "$downloads"' EXIT
    # As root, apt would hand the download to its own user, who may not write into this folder.
    as_user=()
    [ "$(id -u)" -ne 0 ] || as_user=(-o APT::Sandbox::User=root)
    (cd "$downloads" && apt-get download -qq "${as_user[@]}" juce-modules-source juce-modules-source-data)
    rm -rf "$juce_dir.partial"
    mkdir -p "$juce_dir.partial"
    for package in "$downloads"/*.deb; do
        dpkg-deb -x "$package" "$juce_dir.partial"
    done
    rm -rf "$juce_dir"
    mv "$juce_dir.partial" "$juce_dir"
fi
if [ $need_locale -eq 1 ]; then
    echo "Generating the locale $comma_locale"
    "${run_as_root[@]}" localedef -i de_DE -f UTF-8 "$comma_locale"
fi
