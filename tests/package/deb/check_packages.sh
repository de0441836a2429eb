#!/usr/bin/env bash
# Builds both Debian packages with the documented command (scripts/package.sh) in build/package-test,
# unpacks them into a scratch root with dpkg -x and checks what an installed system would see: the files
# and icon sizes, the desktop entry, the AppStream metainfo, the compiled-in service address, the
# dependencies dpkg-shlibdeps found, a run of the packaged development service, and lintian.
# Ends with "package: N passed, N failed"; exits non-zero when any check fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build="$root/build/package-test"
address="https://packaging-check.lumora.invalid/_/mng/api/v1/"
app_id="id.lumora.console"
version="1.0.6"
arch=$(dpkg --print-architecture)

passed=0
failed=0
check() { # check "what" command...
    local what=$1
    shift
    local output
    if output=$("$@" 2>&1); then
        passed=$((passed + 1))
        echo "ok   $what"
    else
        failed=$((failed + 1))
        echo "FAIL $what"
        [ -n "$output" ] && sed 's/^/     /' <<<"$output"
    fi
}
finish() {
    echo "package: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

# A compiler cache, where there is one, keeps repeated runs short.
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
log="$build.log"
mkdir -p "$(dirname "$build")"
if ! PACKAGE_BUILD_DIR="$build" bash "$root/scripts/package.sh" "$address" >"$log" 2>&1; then
    tail -n 60 "$log"
    failed=$((failed + 1))
    echo "FAIL scripts/package.sh (log: $log)"
    finish
fi

console_deb="$build/lumora_${version}_${arch}.deb"
devserver_deb="$build/lumora-devserver_${version}_${arch}.deb"
check "both packages built" test -f "$console_deb" -a -f "$devserver_deb"
[ "$failed" -eq 0 ] || finish

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sysroot="$scratch/root"
check "dpkg -x lumora" dpkg -x "$console_deb" "$sysroot"
check "dpkg -x lumora-devserver" dpkg -x "$devserver_deb" "$sysroot"

field() { dpkg-deb -f "$1" "$2"; }
has_dependency() { # has_dependency deb package
    field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$2"
}
equals() { [ "$1" = "$2" ] || { echo "expected '$2', got '$1'"; return 1; }; }
check "lumora is version $version" equals "$(field "$console_deb" Version)" "$version"
check "lumora-devserver is version $version" equals "$(field "$devserver_deb" Version)" "$version"
# dpkg-shlibdeps found the libraries the binaries link; the run-time QML modules are declared.
for dependency in libc6 libstdc++6 libqt6core6 libqt6quick6 libqt6network6 libqt6keychain1 libsimdjson14 \
    qml6-module-qtquick-templates qml6-module-qtquick-shapes qml6-module-qtquick-dialogs; do
    check "lumora depends on $dependency" has_dependency "$console_deb" "$dependency"
done
for dependency in libc6 libqt6core6 libqt6httpserver6 libqt6sql6 libqt6sql6-sqlite; do
    check "lumora-devserver depends on $dependency" has_dependency "$devserver_deb" "$dependency"
done

usr="$sysroot/usr"
check "the console is installed as /usr/bin/lumora" test -x "$usr/bin/lumora"
check "the development service is installed as /usr/bin/lumora-devserver" test -x "$usr/bin/lumora-devserver"
check "the console is stripped" bash -c "file -b '$usr/bin/lumora' | grep -q ', stripped'"
# The service address given at configure time is the one compiled in (a UTF-16 string constant).
check "the console talks to $address" bash -c "strings -el '$usr/bin/lumora' | grep -qxF '$address'"

desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
check "desktop entry validates" desktop-file-validate "$desktop"
check "desktop entry starts lumora with the packaged icon" \
    bash -c "grep -qx 'Exec=lumora' '$desktop' && grep -qx 'Icon=$app_id' '$desktop'"
check "metainfo validates" appstreamcli validate --no-net "$metainfo"
check "metainfo names release $version" grep -q "<release version=\"$version\"" "$metainfo"
# The desktop entry, the metainfo and the icons as one installed component.
check "installed tree validates" appstreamcli validate-tree --no-net "$sysroot"
for size in 16 22 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    check "icon ${size}x${size}" bash -c "file -b '$icon' | grep -q '^PNG image data, $size x $size, 8-bit/color RGBA'"
done
for package in lumora lumora-devserver; do
    check "$package has copyright and changelog" \
        test -f "$usr/share/doc/$package/copyright" -a -f "$usr/share/doc/$package/changelog.gz"
done

# The packaged development service runs from the scratch root against the system's libraries.
check "packaged lumora-devserver runs" \
    bash -c "QT_QPA_PLATFORM=offscreen '$usr/bin/lumora-devserver' --version | grep -q '$version'"

for deb in "$console_deb" "$devserver_deb"; do
    check "lintian finds no errors in $(basename "$deb")" lintian --fail-on error --tag-display-limit 0 "$deb"
done

finish
