#!/bin/sh
# Installs the Debian packages the build, the tests and the content compiler need.
# Idempotent: only missing packages are installed, and the package lists are
# refreshed only when something is missing. Works as root or through sudo.
set -eu

PACKAGES="
build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
libtinyxml2-dev rapidjson-dev libzip-dev zlib1g-dev libssl-dev
libcurl4-openssl-dev libcpp-httplib-dev
libgtest-dev libgmock-dev libbenchmark-dev
librsvg2-dev libcairo2-dev lame
fonts-dejavu-core fonts-wqy-microhei fonts-comfortaa fonts-wqy-zenhei
zip unzip
xvfb xauth xdotool libgl1-mesa-dri
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi

echo "installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
