#!/usr/bin/env bash
# The import tables of the four programs, held against what the systems they run on
# export (tests/tools/exports/: Windows 95 and Windows NT 4.0, with where each table
# came from). A program that imports one name its system's DLL lacks does not start at
# all there ("The procedure entry point ... could not be located"). Checked too:
# - only the DLLs that every start needs: the common dialogs, the spooler, the shell and
#   COM are found when a command first needs them (winui/SystemFunctions.h);
# - no wide-character function: Windows 95 exports most of them as stubs that fail;
# - nothing imported by ordinal alone.
# Usage: imports_test.sh [folder of the built programs] (build/win by default).
set -euo pipefail
source "$(cd "$(dirname "$0")/../.." && pwd)/tools/build.sh"
folder="${1:-$span_root/build/win}"
exports="$span_root/tests/tools/exports"
systems=(win95 nt40)
declare -A system_name=([win95]="Windows 95" [nt40]="Windows NT 4.0")
allowed_dlls="kernel32.dll user32.dll gdi32.dll advapi32.dll comctl32.dll crtdll.dll"

declare -A untabled=()
failures=0
fail() {
    echo "imports test: $*" >&2
    failures=$((failures + 1))
}

# Every name of every table, as "system dll function".
declare -A exported=()
for list in "$exports"/*/*.txt; do
    system="$(basename "$(dirname "$list")")"
    dll="$(basename "$list" .txt).dll"
    while read -r name; do
        [[ -z "$name" || "$name" == "#"* ]] && continue
        exported["$system $dll $name"]=1
    done <"$list"
done

for program in Spanmark97 cheat Setup pwUninstall; do
    exe="$folder/$program.exe"
    [ -f "$exe" ] || { fail "$exe is not built"; continue; }
    # "dll function" per import; an import by ordinal shows as "dll #ordinal".
    imports="$(i686-w64-mingw32-objdump -p "$exe" | awk '
        /^\tDLL Name: / { dll = tolower($3); next }
        /^\tvma:/ { next }
        dll != "" && /^\t[ 0-9a-f]+\t +[0-9]+ +[^ ]+$/ { print dll, $NF; next }
        dll != "" && /^\t[ 0-9a-f]+\t +[0-9]+$/ { print dll, "#" $NF; next }
        /^$/ { dll = "" }')"
    [ -n "$imports" ] || { fail "$program.exe: no import read (objdump's output not understood)"; continue; }
    for dll in $(awk '{print $1}' <<<"$imports" | sort -u); do
        case " $allowed_dlls " in
            *" $dll "*) ;;
            *) fail "$program.exe imports $dll, which is not one of: $allowed_dlls" ;;
        esac
    done
    while read -r dll function; do
        case "$function" in
            "#"*) fail "$program.exe imports ordinal ${function#\#} of $dll without a name" ;;
        esac
    done <<<"$imports"
    for system in "${systems[@]}"; do
        while read -r dll function; do
            [[ "$function" == "#"* ]] && continue
            list="$exports/$system/${dll%.dll}.txt"
            if [ ! -f "$list" ]; then
                [ -n "${untabled["$program $system $dll"]:-}" ] ||
                    fail "$program.exe imports from $dll, and there is no table of what ${system_name[$system]} exports from it"
                untabled["$program $system $dll"]=1
                continue
            fi
            [ -n "${exported["$system $dll $function"]:-}" ] ||
                fail "$program.exe imports $function from $dll, which ${system_name[$system]} does not export"
            # A wide-character function: its ANSI form is in the table too.
            if [[ "$system" == win95 && "$function" == *W && -n "${exported["$system $dll ${function%W}A"]:-}" ]]; then
                fail "$program.exe imports the wide-character $function from $dll, a stub that fails on Windows 95"
            fi
        done <<<"$imports"
    done
    echo "imports test: $program.exe: $(wc -l <<<"$imports") imports from $(awk '{print $1}' <<<"$imports" | sort -u | tr '\n' ' ')"
done
[ "$failures" -eq 0 ] || { echo "imports test: $failures failures" >&2; exit 1; }
echo "imports test: every import of the four programs is exported by Windows 95 and by Windows NT 4.0"
