#!/usr/bin/env bash
# Builds the game and plays it. Every argument goes to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target aegis
exec ./build/release/aegis "$@"
