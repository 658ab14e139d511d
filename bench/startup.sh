#!/usr/bin/env bash
# Start-up to first paint of the Skeda window against an empty QWidget, on a real X server.
#   scripts/with-x11 bench/startup.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
hyperfine --warmup 3 --runs 30 --export-json "$build/startup.json" \
  "$build/bench/bench_first_paint_empty" "$build/bench/bench_first_paint_skeda"
python3 - "$build/startup.json" <<'PY'
import json, sys
empty, skeda = (r["mean"] for r in json.load(open(sys.argv[1]))["results"])
print(f"empty QWidget {empty*1000:.1f} ms, Skeda {skeda*1000:.1f} ms, ratio {skeda/empty:.2f} (goal <= 1.5)")
PY
