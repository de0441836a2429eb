#!/usr/bin/env bash
# Deploys the console of a windows-cross build and packs it into an NSIS installer, made on Debian:
#   scripts/windows-installer.sh [BUILD_DIR] [OUT_DIR]      (default build/windows-cross, build/windows-installer)
# The folder beside lumora.exe gets what it loads, found by walking its imports rather than listed by hand:
#   - the QML modules the screens import (the kit's qmlimportscanner over src/app: the console's own
#     modules are static, so the executable alone does not say what they import);
#   - Qt's platform, image-format, icon-engine and TLS plug-ins;
#   - every DLL that these import in turn (x86_64-w64-mingw32-objdump -p, followed recursively) from the
#     kit's Qt and libraries and MinGW's runtime; what none of those folders has is the system's own.
# Then makensis (Debian's nsis) makes OUT_DIR/Lumora-VERSION-win64-setup.exe: installs into
# Program Files\Lumora (or /D=...), a Start menu entry, an uninstaller; /S installs silently.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build/windows-cross}" && pwd)
out=${2:-$src/build/windows-installer}
kit=${LUMORA_WINDOWS_KIT:-$src/build/windows-kit/lumora-windows-kit}
version=$(sed -n 's/^project(Lumora VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
stage=$out/Lumora
rm -rf "$stage" && mkdir -p "$stage/plugins" "$stage/qml"

gccdir=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix | sort -V | tail -1)
search=("$kit/qt-mingw/bin" "$kit/deps-mingw/bin" /usr/x86_64-w64-mingw32/lib "$gccdir")

cp "$build/lumora.exe" "$stage/"
for dir in platforms imageformats iconengines tls; do
    [ -d "$kit/qt-mingw/plugins/$dir" ] && cp -r "$kit/qt-mingw/plugins/$dir" "$stage/plugins/"
done

# QML modules: every import of the console's screens, as qmlimportscanner resolves it in the kit.
"$kit/qt-host/libexec/qmlimportscanner" -rootPath "$src/src/app" -importPath "$kit/qt-mingw/qml" \
    >"$out/qml-imports.json"
python3 - "$out/qml-imports.json" "$kit/qt-mingw/qml" "$stage/qml" <<'PY'
import json, os, shutil, sys
imports, root, target = json.load(open(sys.argv[1])), os.path.realpath(sys.argv[2]), sys.argv[3]
for entry in imports:
    path = os.path.realpath(entry.get("path", ""))
    if entry.get("type") != "module" or not path.startswith(root + os.sep):
        continue
    dest = os.path.join(target, os.path.relpath(path, root))
    if not os.path.isdir(dest):
        shutil.copytree(path, dest, ignore=shutil.ignore_patterns("*.qmltypes", "*.a", "*.prl"))
PY

# The import walk, over lumora.exe and every DLL deployed so far.
declare -A seen=()
queue=()
while IFS= read -r -d '' pe; do queue+=("$pe"); done < <(find "$stage" \( -name '*.exe' -o -name '*.dll' \) -print0)
while [ ${#queue[@]} -gt 0 ]; do
    pe=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [ -n "${seen[$key]:-}" ] && continue
        seen[$key]=1
        for dir in "${search[@]}"; do
            found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
            if [ -n "$found" ]; then
                cp "$found" "$stage/"
                queue+=("$stage/$(basename "$found")")
                break
            fi
        done
    done < <(x86_64-w64-mingw32-objdump -p "$pe" | sed -n 's/^\s*DLL Name: //p')
done
printf '[Paths]\nPrefix = .\nPlugins = plugins\nQmlImports = qml\n' >"$stage/qt.conf"
cp "$src/assets/fonts/OFL.txt" "$stage/" 2>/dev/null || true

cat >"$out/lumora.nsi" <<NSI
Unicode true
Target amd64-unicode
Name "Lumora $version"
OutFile "$out/Lumora-$version-win64-setup.exe"
InstallDir "\$PROGRAMFILES64\\Lumora"
RequestExecutionLevel admin
SetCompressor zlib
Page directory
Page instfiles
Section
  SetOutPath "\$INSTDIR"
  File /r "$stage/*.*"
  WriteUninstaller "\$INSTDIR\\uninstall.exe"
  CreateShortcut "\$SMPROGRAMS\\Lumora.lnk" "\$INSTDIR\\lumora.exe"
  WriteRegStr HKLM "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora" "DisplayName" "Lumora"
  WriteRegStr HKLM "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora" "UninstallString" '"\$INSTDIR\\uninstall.exe"'
SectionEnd
Section "Uninstall"
  Delete "\$SMPROGRAMS\\Lumora.lnk"
  DeleteRegKey HKLM "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora"
  RMDir /r "\$INSTDIR"
SectionEnd
NSI
makensis -V2 "$out/lumora.nsi"
echo "installer: $out/Lumora-$version-win64-setup.exe ($(find "$stage" -name '*.dll' | wc -l) DLLs, $(du -sh "$stage" | cut -f1) deployed)"
