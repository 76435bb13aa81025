#!/usr/bin/env bash
# Builds and runs every benchmark: the portable core natively (Release) and whole-program
# timings under Wine on a private display. Figures are relative to a reference measured
# in the same run, as the machines are shared and noisy.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
source "$here/build.sh"
source "$here/wine-env.sh"

cmake -S "$span_root" -B "$span_root/build/bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$span_root/build/bench" -j "$span_jobs" >/dev/null
for bench in "$span_root"/build/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done

build_programs >/dev/null
work="$(mktemp -d)"
cleanup() {
    stop_prefix
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
make_prefix "$work/prefix"
echo "== start-up under Wine"
(cd "$span_root/build/win" && wine startup_bench.exe "$(wine winepath -w "$span_root/resources/cities.dat" 2>/dev/null)")
echo "== the table rebuild of the 32-bit program under Wine"
(cd "$span_root/build/win" && wine table_bench_win.exe "$(wine winepath -w "$span_root/resources/cities.dat" 2>/dev/null)")
echo "== painting under Wine"
(cd "$span_root/build/win" && wine paint_bench.exe)
