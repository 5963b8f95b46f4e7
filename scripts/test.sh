#!/usr/bin/env bash
# Installs what KORU needs, builds everything and runs every test. The tests run in a
# network namespace with loopback only, where the machine allows one, so that no test
# can reach a real network.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/runtime" "$tmp/tmp"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" \
       XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" TMPDIR="$tmp/tmp"
run=(ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300)
if unshare -n true 2>/dev/null; then
  exec unshare -n sh -c 'ip link set lo up 2>/dev/null || true; exec "$@"' sh "${run[@]}"
fi
echo "note: no network namespace here; running the tests on the host network" >&2
exec "${run[@]}"
