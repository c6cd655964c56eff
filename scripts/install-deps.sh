#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need; with
# --content-tools also the typefaces the content tools in tools/ draw text with (their output is
# committed, so neither the build nor CI needs them).
# Idempotent and non-interactive: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang
  libglm-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev
  libasio-dev libbullet-dev libopenal-dev libsndfile1-dev libopencv-dev
  libsdl2-dev libfmt-dev libcli11-dev
  libepoxy-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgbm1 xvfb xauth xdotool
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcpp-httplib-dev
  openssl
)
if [ "${1:-}" = "--content-tools" ]; then
  packages+=(fonts-dejavu-core fonts-nanum)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
