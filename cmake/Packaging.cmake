# Install rules and CPack set-up for the two shipped programs.
#
# Debian (the DEB generator): two packages from one `cpack` run in a release tree,
#   lumora            the console, its desktop entry, icons and AppStream metainfo
#   lumora-devserver  the local development service with its demo data
# Windows (NSIS and ZIP): the console with its Qt runtime, deployed next to lumora.exe.
#
# The whole Debian build is one command, see scripts/package.sh.

include(GNUInstallDirs)

set(LUMORA_APP_ID "id.lumora.console")
# The day 1.0.6 was released: the AppStream release entry and the Debian changelog say the same.
set(LUMORA_RELEASE_DATE "2026-12-15")
set(LUMORA_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 00:00:00 +0000")
set(LUMORA_MAINTAINER "The Lumora developers <dev@lumora.id>")
set(LUMORA_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# The MinGW build made on Debian (windows-cross preset) is deployed and packed by
# scripts/windows-installer.sh instead: it has no windeployqt and no MSVC runtime.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    return()
elseif(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/PackagingWindows.cmake)
    return()
endif()

install(TARGETS lumora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)
if(TARGET lumora-devserver)
    install(TARGETS lumora-devserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT devserver)
endif()

# Desktop integration: the entry, the metainfo and the logo at the hicolor theme's standard sizes.
set(LUMORA_LINUX_DIR ${LUMORA_PACKAGING_DIR}/linux)
install(FILES ${LUMORA_LINUX_DIR}/${LUMORA_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT console)
configure_file(${LUMORA_LINUX_DIR}/${LUMORA_APP_ID}.metainfo.xml.in
    ${CMAKE_BINARY_DIR}/packaging/${LUMORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LUMORA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT console)

set(LUMORA_LOGO ${CMAKE_SOURCE_DIR}/assets/branding/logo-final.png)
set(LUMORA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(LUMORA_ICON_FILES)
foreach(size ${LUMORA_ICON_SIZES})
    set(dir ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps)
    set(icon ${dir}/${LUMORA_APP_ID}.png)
    add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND lumora-scale-image ${LUMORA_LOGO} ${icon} ${size}
        DEPENDS lumora-scale-image ${LUMORA_LOGO}
        COMMENT "Icon ${size}x${size} from the logo"
        VERBATIM)
    install(FILES ${icon}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT console)
    list(APPEND LUMORA_ICON_FILES ${icon})
endforeach()
add_custom_target(lumora_icons ALL DEPENDS ${LUMORA_ICON_FILES})

# Debian documentation of each package: the copyright file (machine-readable format, with the full
# texts of the bundled font's and icons' licences) and the changelog, compressed as policy asks.
function(lumora_license_paragraph name file out)
    file(STRINGS ${file} lines ENCODING UTF-8)
    set(text "License: ${name}\n")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" stripped)
        if(stripped STREQUAL "")
            string(APPEND text " .\n")
        else()
            string(APPEND text " ${line}\n")
        endif()
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
lumora_license_paragraph(OFL-1.1 ${CMAKE_SOURCE_DIR}/assets/fonts/OFL.txt LUMORA_OFL_TEXT)
lumora_license_paragraph(MIT ${CMAKE_SOURCE_DIR}/assets/icons/LICENSE LUMORA_MIT_TEXT)

find_program(LUMORA_GZIP gzip REQUIRED)
foreach(component console devserver)
    if(component STREQUAL "console")
        set(LUMORA_PACKAGE_NAME lumora)
        # Only the console embeds the font and the icons.
        set(LUMORA_BUNDLED_FILES "\nFiles: assets/fonts/*\nCopyright: 2020 The Space Grotesk Project Authors\nLicense: OFL-1.1\n\nFiles: assets/icons/*\nCopyright: 2020 Microsoft Corporation\nLicense: MIT\n")
        set(LUMORA_BUNDLED_LICENSES "\n${LUMORA_OFL_TEXT}\n${LUMORA_MIT_TEXT}")
    else()
        set(LUMORA_PACKAGE_NAME lumora-devserver)
        set(LUMORA_BUNDLED_FILES "")
        set(LUMORA_BUNDLED_LICENSES "")
    endif()
    set(doc ${CMAKE_BINARY_DIR}/packaging/doc/${LUMORA_PACKAGE_NAME})
    configure_file(${LUMORA_LINUX_DIR}/copyright.in ${doc}/copyright @ONLY)
    configure_file(${LUMORA_LINUX_DIR}/changelog.in ${doc}/changelog @ONLY)
    add_custom_command(OUTPUT ${doc}/changelog.gz
        COMMAND ${LUMORA_GZIP} -9nkf ${doc}/changelog
        DEPENDS ${doc}/changelog
        VERBATIM)
    add_custom_target(lumora_doc_${component} ALL DEPENDS ${doc}/changelog.gz)
    install(FILES ${doc}/copyright ${doc}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${LUMORA_PACKAGE_NAME} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VENDOR "The Lumora developers")
set(CPACK_PACKAGE_CONTACT "${LUMORA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL console)
if(TARGET lumora-devserver)
    list(APPEND CPACK_COMPONENTS_ALL devserver)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_CONSOLE_PACKAGE_NAME lumora)
set(CPACK_DEBIAN_CONSOLE_PACKAGE_SECTION misc)
# The QML modules are loaded at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_CONSOLE_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-window, qml6-module-qtquick-dialogs")
# The session lives in the desktop's Secret Service keyring, which QtKeychain reaches through libsecret,
# loaded at run time.
set(CPACK_DEBIAN_CONSOLE_PACKAGE_RECOMMENDS "libsecret-1-0, gnome-keyring | kwalletmanager, qt6-wayland")
set(CPACK_DEBIAN_CONSOLE_DESCRIPTION
    "desktop console of the Lumora internship service
Mentors, administrators and companion teachers sign in to follow the
interns of a work-placement programme: today's check-in and check-out
times, the trend of average attendance times, daily logbooks waiting for
a grade, and the active mentors. Mentors grade logbooks and write
feedback, administrators see a system summary.
.
The console keeps nothing but the signed-in session, in the desktop's
Secret Service keyring.")

set(CPACK_DEBIAN_DEVSERVER_PACKAGE_NAME lumora-devserver)
set(CPACK_DEBIAN_DEVSERVER_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DEVSERVER_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_DEVSERVER_DESCRIPTION
    "local development service for the Lumora console
A small REST service on 127.0.0.1 that speaks the console's side of the
internship service's protocol, with demo accounts and generated
participants, logbooks and attendance. It keeps its data in an SQLite
file. It is meant for development and demonstrations, not for
production use.")

include(CPack)
