#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present. Installs them
# through apt-get when it may (root, or sudo without a password); otherwise
# prints the exact install line and fails.
set -euo pipefail

# usage: tools/deps.sh [--window] [--lint] [--fuzz]
#   (none)    the headless build and its tests
#   --window  also the window (`croc play`) and what its tests need
#   --lint    also clang-format and clang-tidy, for tools/check_format.sh and tools/check_tidy.sh
#   --fuzz    also clang and its runtime libraries (libFuzzer, the sanitizers), for `make fuzz`
packages=(cmake ninja-build g++ pkg-config python3 libglm-dev nlohmann-json3-dev libcli11-dev libfmt-dev
          libbullet-dev libgtest-dev libgmock-dev libbenchmark-dev libtinygltf-dev)
for option in "$@"; do
  case "$option" in
    --window)
      # The window (SDL2, OpenGL 3.3, Dear ImGui, PNG screenshots, a TrueType font) and, for its
      # tests, a virtual display with Mesa's software renderer.
      packages+=(libsdl2-dev libimgui-dev libgl-dev libstb-dev fonts-dejavu-core
                 xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0) ;;
    --lint) packages+=(clang-format clang-tidy) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "usage: tools/deps.sh [--window] [--lint] [--fuzz]" >&2; exit 2 ;;
  esac
done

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
