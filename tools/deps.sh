#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present. Installs them
# through apt-get when it may (root, or sudo without a password); otherwise
# prints the exact install line and fails.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev
          libbullet-dev libgtest-dev libgmock-dev libbenchmark-dev)
if [[ "${1:-}" == "--window" ]]; then
  # The window (SDL2, OpenGL 3.3, Dear ImGui, PNG screenshots, a TrueType font) and, for its
  # tests, a virtual display with Mesa's software renderer.
  packages+=(libsdl2-dev libimgui-dev libgl-dev libstb-dev fonts-dejavu-core
             xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get install -y ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  echo "installing: ${missing[*]}"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive $line -qq
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  echo "installing: ${missing[*]}"
  sudo -n apt-get update -qq && sudo -n DEBIAN_FRONTEND=noninteractive $line -qq
else
  echo "croc needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
