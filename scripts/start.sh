#!/usr/bin/env bash
# Installs what KORU needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh --target koru koru_catalogues
exec ./build/koru "$@"
