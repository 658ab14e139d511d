#!/usr/bin/env bash
# Types 2,000 characters with umlauts into a Qt window and a terminal, through the sender and
# through `xdotool type`, on a private X server; prints the rate and the wrong characters.
set -euo pipefail
cd "$(dirname "$0")/.."
make build >/dev/null
scripts/with-x11 build/bench/typing_bench 2>/dev/null
