#!/usr/bin/env bash
# Renders every screen the screenshot tool knows, in light and dark, at the wide and narrow sizes:
# the login screen, each role's pages, the dialogs over their pages, the load error of a service that
# does not answer. Usage: scripts/render-screenshots.sh [TOOL] [OUT]
#   TOOL  the lumora-screenshot executable (default: build/dev/src/app/tools/lumora-screenshot)
#   OUT   the folder for the PNG files (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/dev/src/app/tools/lumora-screenshot}
out=${2:-build/screenshots}
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software LC_ALL=C.UTF-8
shot() { "$tool" --out "$out" "$@" >/dev/null; }

shot --screen root --name login --sizes 1280x820,500x400
shot --screen shell --role all --page all --sizes 1280x820,600x700
shot --screen shell --role admin --page Dashboard --offline --sizes 1280x820,600x700
for dialog in showParticipantDetails showMentorDetails showNetworkPhoto; do
    shot --screen shell --role mentor --page Peserta --dialog "$dialog" --sizes 1280x820,600x700
done
shot --screen shell --role mentor --page "Review Logbook" --dialog reviewLogbook --sizes 1280x820,600x700
shot --screen shell --role mentor --page Profil --dialog editProfile --sizes 1280x820,600x700
shot --screen shell --role mentor --page Profil --dialog showAbout --sizes 1280x820,600x700
shot --screen gallery --name gallery --sizes 1280x820
ls "$out" | wc -l | xargs echo "screens rendered:"
