#!/usr/bin/env bash
# Renders every picture the README and the user's guide show, from the current code, into
# docs/screenshots under the names the documents use. One run makes the whole set, so the pictures
# never mix renders of different versions. Usage: scripts/render-docs-screenshots.sh [TOOL]
#   TOOL  the lumora-screenshot executable (default: build/dev/src/app/tools/lumora-screenshot)
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-build/dev/src/app/tools/lumora-screenshot}
docs=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software LC_ALL=C.UTF-8

# shot NAME THEMES-AND-SIZES... -- TOOL-ARGUMENTS: renders once, keeps the pictures listed as
# "theme-size" (e.g. light-1280x820) under NAME-theme-size.png.
shot() {
    local name=$1 keep=() ; shift
    while [ "$1" != "--" ]; do keep+=("$1"); shift; done
    shift
    local sizes
    sizes=$(printf '%s\n' "${keep[@]}" | sed 's/^[a-z]*-//' | sort -u | paste -sd,)
    rm -rf "$work/out" && mkdir -p "$work/out"
    "$tool" --out "$work/out" --sizes "$sizes" "$@" >/dev/null 2>&1
    for variant in "${keep[@]}"; do
        local found
        found=$(ls "$work/out"/*-"$variant".png | head -1)
        cp "$found" "$docs/$name-$variant.png"
    done
}
wide_both=(light-1280x820 dark-1280x820)
all_four=(light-1280x820 dark-1280x820 light-600x700 dark-600x700)

shot login light-1280x820 dark-1280x820 light-500x400 dark-500x400 -- --screen root --name login
shot dashboard-mentor "${wide_both[@]}" -- --screen shell --role mentor --page Dashboard
shot dashboard-admin "${wide_both[@]}" -- --screen shell --role admin --page Dashboard
for role in mentor guru admin; do
    case $role in
        mentor) pages=("Dashboard" "Peserta" "Review Logbook" "Daftar Mentor" "Profil") ;;
        guru) pages=("Dashboard" "Peserta" "Daftar Mentor" "Profil") ;;
        admin) pages=("Dashboard" "Ringkasan Sistem" "Profil") ;;
    esac
    for page in "${pages[@]}"; do
        slug=$(echo "$page" | tr 'A-Z ' 'a-z-')
        shot "shell-$role-$slug" "${wide_both[@]}" -- --screen shell --role $role --page "$page"
    done
done
shot shell-mentor-dashboard light-600x700 dark-600x700 -- --screen shell --role mentor --page Dashboard
shot shell-admin-dashboard-offline dark-1280x820 -- --screen shell --role admin --page Dashboard --offline
shot review-list "${wide_both[@]}" -- --screen shell --role mentor --page "Review Logbook"
shot review-evidence "${wide_both[@]}" -- --screen shell --role mentor --page "Review Logbook" \
    --open "dialogs.reviewLogbook(controller.logbooks.get(0))"
shot review-comment light-600x700 dark-600x700 -- --screen shell --role mentor --page "Review Logbook" \
    --open "dialogs.reviewLogbook(controller.logbooks.get(1))"
shot review-error light-600x700 dark-600x700 -- --screen shell --role mentor --page "Review Logbook" \
    --open "dialogs.reviewLogbook(controller.logbooks.get(2)).controller.save()"
shot participants "${all_four[@]}" -- --screen shell --role mentor --page Peserta
shot participant-details "${wide_both[@]}" -- --screen shell --role mentor --page Peserta \
    --dialog showParticipantDetails
shot mentors "${wide_both[@]}" -- --screen shell --role mentor --page "Daftar Mentor"
shot mentor-details "${wide_both[@]}" -- --screen shell --role mentor --page "Daftar Mentor" \
    --dialog showMentorDetails
shot photo-viewer "${wide_both[@]}" -- --screen shell --role mentor --page "Daftar Mentor" \
    --dialog showNetworkPhoto
table_sizes=(light-1280x820 dark-1280x820 light-500x400 dark-500x400)
shot table-participants "${table_sizes[@]}" -- --screen shell --role mentor --page Peserta \
    --open "controller.shownParticipants.asTable = true; controller.shownParticipants.sortByColumn(3)"
shot table-mentors "${table_sizes[@]}" -- --screen shell --role mentor --page "Daftar Mentor" \
    --open "controller.shownMentors.asTable = true"
shot profile light-1280x820 dark-600x700 -- --screen shell --role mentor --page Profil
shot edit-profile light-1280x820 dark-600x700 -- --screen shell --role mentor --page Profil --dialog editProfile
shot summary light-1280x820 dark-600x700 -- --screen shell --role admin --page "Ringkasan Sistem"
shot about light-1280x820 dark-600x700 -- --screen shell --role mentor --page Profil --dialog showAbout
shot version-result light-1280x820 dark-600x700 -- --screen shell --role mentor --page Profil \
    --dialog checkForUpdates
shot version-failed light-1280x820 dark-600x700 -- --screen shell --role mentor --page Profil --offline \
    --dialog checkForUpdates
# Finding: a search and a chip on each page; daily work: the export's report.
shot find-participants "${all_four[@]}" -- --screen shell --role mentor --page Peserta \
    --open "controller.shownParticipants.searchText = 'smk'; controller.shownParticipants.filter = 2"
shot find-logbooks "${all_four[@]}" -- --screen shell --role mentor --page "Review Logbook" \
    --open "controller.shownLogbooks.filter = 0; controller.shownLogbooks.order = 1"
shot find-mentors "${all_four[@]}" -- --screen shell --role mentor --page "Daftar Mentor" \
    --open "controller.shownMentors.searchText = 'jaringan'"
shot find-nothing "${wide_both[@]}" -- --screen shell --role guru --page Peserta \
    --open "controller.shownParticipants.searchText = 'tidak ada'"
# The report names where the file went: a folder like a user's documents.
mkdir -p "$work/Dokumen"
shot export "${wide_both[@]}" -- --screen shell --role mentor --page Peserta \
    --open "controller.shownParticipants.filter = 1; shell.listExport.exportTo('file://$work/Dokumen/peserta-$(date +%F).csv')"
# The console's own save dialog (where the platform has none), and its question before a file is
# replaced, in a home of its own with a few folders and the file already there.
mkdir -p "$work/home/Documents/Arsip 2026" "$work/home/Documents/Laporan"
touch "$work/home/Documents/peserta-$(date +%F).csv" "$work/home/Documents/logbook-2026-12-15.csv"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config shot save-dialog light-1280x820 dark-1280x820 light-500x400 \
    dark-500x400 -- --screen shell --role mentor --page Peserta --open "shell.exportList()"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config shot save-replace light-1280x820 dark-500x400 -- --screen shell \
    --role mentor --page Peserta --open "shell.exportList(); shell.exportSaving.dialog.save()"
ls "$docs" | wc -l | xargs echo "pictures in $docs:"
