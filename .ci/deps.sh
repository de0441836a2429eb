#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests, the development service and the Debian
# packaging (CPack with dpkg-shlibdeps, lintian, desktop-file-validate, appstreamcli) need, and the
# checks of the Windows build made here (the MinGW-w64 cross compiler, the workflow check's YAML reader)
# and the Windows build run here (Wine 8, NSIS, zstd for the kit, xdotool to drive the console).
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev libqt6svg6
  qt6-httpserver-dev libqt6sql6-sqlite qt6-qpa-plugins libgl-dev libxkbcommon-dev
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick
  qml6-module-qtquick-templates qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-shapes qml6-module-qtquick-dialogs qml6-module-qttest
  qcoro-qt6-dev libsimdjson-dev nlohmann-json3-dev qtkeychain-qt6-dev libbenchmark-dev
  dbus dbus-daemon dbus-x11 gnome-keyring libsecret-tools xvfb xauth fonts-dejavu-core curl
  dpkg-dev fakeroot file binutils gzip lintian desktop-file-utils appstream
  g++-mingw-w64-x86-64-posix python3 python3-yaml
  mingw-w64 wine64 wine nsis zstd xdotool
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
