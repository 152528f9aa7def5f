#!/usr/bin/env bash
# Installs what building and testing QAV needs on a Debian machine (only what is missing).
set -euo pipefail
need=()
for pkg in cmake g++ make ninja-build libncurses-dev libgtest-dev libtomlplusplus-dev libcli11-dev \
    tmux clang libclang-rt-14-dev git groff-base chromium python3-html5lib \
    python3-pil zlib1g-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if ((${#need[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${need[@]}"
fi
