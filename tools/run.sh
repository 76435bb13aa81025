#!/usr/bin/env bash
# Builds the distribution and starts Spanmark97.exe under Wine with the shipped
# catalogue, from a folder that holds the whole distribution (build/run), in a Wine
# prefix of its own (build/wineprefix) so that other Wine programs are not touched.
# Can be run again and again: the prefix is reused in whatever state it was left, the
# program files are refreshed, and the user's cities.dat (which keeps the picks) stays.
# Ends with the program's exit code.
# SPAN_RUN_FOLDER and SPAN_WINEPREFIX choose other folders (the tests use them).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

step=""
failed() {
    local status=$?
    echo "run.sh: $step failed (exit status $status)." >&2
    exit "$status"
}
trap failed ERR

if [ -z "${DISPLAY:-}" ]; then
    cat >&2 <<MSG
There is no X display (DISPLAY is not set), so the program's window has nowhere to go.
Run this command from a desktop session, or give it a virtual display first, e.g.:
    Xvfb :7 -screen 0 1024x768x24 & DISPLAY=:7 bash tools/run.sh
MSG
    exit 1
fi

step="Installing what the build and Wine need (tools/setup.sh)"
bash "$here/setup.sh"
source "$here/build.sh"
source "$here/wine-env.sh"

step="Building the programs and their distribution"
echo "Building ..."
build_programs --target distribution >/dev/null

step="Putting the distribution into the run folder"
folder="${SPAN_RUN_FOLDER:-$span_root/build/run}"
mkdir -p "$folder"
for file in "$span_root"/build/win/distribution/*; do
    name="$(basename "$file")"
    if [ "${name,,}" = "cities.dat" ]; then
        # The user's catalogue carries the picks: it stays once there (in any case).
        compgen -G "$folder/[Cc][Ii][Tt][Ii][Ee][Ss].[Dd][Aa][Tt]" >/dev/null && continue
    fi
    cp -p "$file" "$folder/$name"
done

step="Preparing the Wine prefix"
make_prefix "${SPAN_WINEPREFIX:-$span_root/build/wineprefix}"

step="Starting $folder/Spanmark97.exe"
echo "Starting $folder/Spanmark97.exe"
trap - ERR
status=0
(cd "$folder" && wine "$folder/Spanmark97.exe" "$@") || status=$?
exit "$status"
