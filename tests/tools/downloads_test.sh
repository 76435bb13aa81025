#!/usr/bin/env bash
# The two archives that a user downloads hold exactly what the build made: the eight
# files of the distribution (SPANMK97.ZIP) and the cheat viewer (TRICKVLT.ZIP), byte for
# byte, under names of 8.3 form for the archives themselves.
set -euo pipefail
source "$(cd "$(dirname "$0")/../.." && pwd)/tools/build.sh"
win="$span_root/build/win"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "downloads test: $*" >&2
    failures=$((failures + 1))
}

# check <archive> <folder of the originals> <names ...>
check() {
    local archive="$1" originals="$2"
    shift 2
    local zip="$win/download/$archive"
    [[ "$archive" =~ ^[A-Z0-9_]{1,8}\.[A-Z0-9]{1,3}$ ]] || fail "$archive is not an 8.3 name"
    [ -f "$zip" ] || { fail "$zip is not built"; return; }
    local listed expected
    listed="$(cmake -E tar tf "$zip" | sort)"
    expected="$(printf '%s\n' "$@" | sort)"
    [ "$listed" = "$expected" ] || fail "$archive holds [$(echo $listed)], not [$(echo $expected)]"
    mkdir -p "$scratch/$archive"
    (cd "$scratch/$archive" && cmake -E tar xf "$zip")
    local name
    for name in "$@"; do
        cmp -s "$originals/$name" "$scratch/$archive/$name" || fail "$archive: $name differs from $originals/$name"
    done
}

check SPANMK97.ZIP "$win/distribution" Spanmark97.exe Setup.exe Spanmark97.hlp Spanmark97.cnt VendInfo.diz \
    File_Id.diz Readme.txt Cities.dat
check TRICKVLT.ZIP "$win" cheat.exe
[ "$failures" -eq 0 ] || exit 1
echo "downloads test: SPANMK97.ZIP and TRICKVLT.ZIP hold the distribution and the cheat viewer"
