# Build functions shared by run.sh and test.sh; sourced, not run.
span_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
span_jobs="$(nproc 2>/dev/null || echo 2)"

# The build-time tools (catalogue check, help compiler), natively, in build/tools.
build_tools() {
    cmake -S "$span_root" -B "$span_root/build/tools" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$span_root/build/tools" -j "$span_jobs" --target cheatcheck hlpc >/dev/null
}

# The 32-bit Windows programs in build/win (the -win32 compilers), the given targets or all.
build_programs() {
    build_tools
    cmake -S "$span_root" -B "$span_root/build/win" \
        -DCMAKE_TOOLCHAIN_FILE="$span_root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DSPAN_HOST_TOOLS="$span_root/build/tools" >/dev/null
    cmake --build "$span_root/build/win" -j "$span_jobs" "$@"
}

# The programs and, in build/wintest (the -posix compilers, for GoogleTest), their Win32
# and end-to-end tests; the end-to-end driver is put beside the programs in build/win.
build_win() {
    build_programs
    cmake -S "$span_root" -B "$span_root/build/wintest" \
        -DCMAKE_TOOLCHAIN_FILE="$span_root/cmake/mingw-i686-tests.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DSPAN_HOST_TOOLS="$span_root/build/tools" -DSPAN_PROGRAM_DIR="$span_root/build/win" >/dev/null
    cmake --build "$span_root/build/wintest" -j "$span_jobs"
}

# The portable core and its unit tests in build/native, with sanitizers.
build_native() {
    cmake -S "$span_root" -B "$span_root/build/native" -DCMAKE_BUILD_TYPE=Debug -DSPAN_SANITIZE=ON >/dev/null
    cmake --build "$span_root/build/native" -j "$span_jobs" "$@"
}

# The libFuzzer targets (clang, sanitizers) in build/fuzz.
build_fuzz() {
    CC=clang CXX=clang++ cmake -S "$span_root" -B "$span_root/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSPAN_FUZZ=ON >/dev/null
    cmake --build "$span_root/build/fuzz" -j "$span_jobs" \
        --target fuzz_city_file fuzz_decimal fuzz_settings fuzz_cheat_catalogue fuzz_help_source >/dev/null
}

# Runs every fuzzer for a few seconds (SPAN_FUZZ_SECONDS, 5 by default) from a copy of
# its seed corpus, after replaying the inputs that once made it fail.
run_fuzzers() {
    local seconds="${SPAN_FUZZ_SECONDS:-5}" scratch
    scratch="$(mktemp -d)"
    for fuzzer in "$span_root"/build/fuzz/fuzz_*; do
        local name
        name="$(basename "$fuzzer")"
        mkdir -p "$scratch/$name"
        cp "$span_root/tests/fuzz/corpus/$name/"* "$scratch/$name/" 2>/dev/null || true
        if compgen -G "$span_root/tests/fuzz/regressions/$name-*" >/dev/null; then
            "$fuzzer" "$span_root/tests/fuzz/regressions/$name-"* >/dev/null 2>&1 || {
                echo "$name fails on a kept regression input" >&2
                rm -rf "$scratch"
                return 1
            }
        fi
        if ! (cd "$scratch" && "$fuzzer" -max_total_time="$seconds" -artifact_prefix="$scratch/$name-" \
                "$scratch/$name" >"$scratch/$name.log" 2>&1); then
            echo "$name found a failing input:" >&2
            tail -n 30 "$scratch/$name.log" >&2
            ls "$scratch/$name-"* >&2 2>/dev/null || true
            rm -rf "$scratch"
            return 1
        fi
        echo "$name: $(grep -Eo 'Done [0-9]+ runs' "$scratch/$name.log")"
    done
    rm -rf "$scratch"
}
