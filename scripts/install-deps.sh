#!/usr/bin/env bash
# Installs, as root, only the Debian packages that are missing for building and testing Kolo.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-declarative-dev qt6-multimedia-dev qt6-quick3d-dev qt6-shadertools-dev
  qt6-tools-dev libxkbcommon-dev libqt6svg6
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-dialogs
  qml6-module-qtmultimedia qml6-module-quick3d qml6-module-qttest
  qml6-module-qt-labs-settings qml6-module-qt-labs-folderlistmodel qml6-module-qt5compat-graphicaleffects
  libsodium-dev libssl-dev openssl libsoundtouch-dev libflac-dev libflac++-dev libqrcodegencpp-dev zlib1g-dev
  libtag1-dev nlohmann-json3-dev libre2-dev libicu-dev
  libavformat-dev libavcodec-dev libswresample-dev libavahi-client-dev
  ffmpeg xvfb xauth xdotool pulseaudio strace libgl1-mesa-dri fonts-dejavu-core fonts-inter-variable poppler-utils wrk
  node-jsdom chromium
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "install-deps: run as root to install missing packages" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
