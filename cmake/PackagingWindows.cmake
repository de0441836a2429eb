# Windows: lumora.exe with everything it loads beside it, then an NSIS installer and a ZIP.
#   - Qt's libraries, plug-ins and the QML modules the screens import: windeployqt from the vcpkg tree,
#     told where the QML sources are. The console's own module is static, linked into lumora.exe, so
#     nothing in the executable tells windeployqt what the screens import; without --qmldir it deploys
#     no QML module and the first screen fails with "module QtQuick is not installed".
#   - qt.conf beside lumora.exe: Qt looks for its plug-ins and QML modules in the folders windeployqt
#     filled, not in the vcpkg tree the libraries were built in.
#   - the MSVC runtime (MSVCP140, VCRUNTIME140, ...): InstallRequiredSystemLibraries, from the Visual
#     Studio the build used; Windows itself ships only the universal CRT.
#   - the other libraries from vcpkg (QCoro, simdjson, ...): CMake's runtime dependency set, searched in
#     the vcpkg tree and never taken from the system folders.
# Built by the Windows workflow: cpack -C Release in build/windows.
install(TARGETS lumora
    RUNTIME_DEPENDENCY_SET lumora_runtime
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)
install(RUNTIME_DEPENDENCY_SET lumora_runtime
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    POST_EXCLUDE_REGEXES ".*[Ss]ystem32/.*\\.dll$"
    DIRECTORIES ${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)

find_program(LUMORA_WINDEPLOYQT windeployqt
    HINTS ${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/tools/Qt6/bin
    REQUIRED)
set(LUMORA_QML_DIR ${CMAKE_SOURCE_DIR}/src/app)
install(CODE "
    set(exe \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lumora.exe\")
    execute_process(
        COMMAND \"${LUMORA_WINDEPLOYQT}\" --release --no-translations --no-compiler-runtime
                --qmldir \"${LUMORA_QML_DIR}\" \"\${exe}\"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR \"windeployqt failed for \${exe}: \${result}\")
    endif()
    file(WRITE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/qt.conf\"
        \"[Paths]\\nPrefix = .\\nPlugins = .\\nQmlImports = qml\\nQml2Imports = qml\\n\")
    " COMPONENT console)

set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION ${CMAKE_INSTALL_BINDIR})
set(CMAKE_INSTALL_SYSTEM_RUNTIME_COMPONENT console)
include(InstallRequiredSystemLibraries)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Lumora)
set(CPACK_PACKAGE_VENDOR "The Lumora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop console of the Lumora internship service")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Lumora)
set(CPACK_PACKAGE_FILE_NAME Lumora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_EXECUTABLES lumora Lumora)
set(CPACK_COMPONENTS_ALL console)
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_NSIS_PACKAGE_NAME "Lumora ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME Lumora)
set(CPACK_NSIS_INSTALLED_ICON_NAME bin\\\\lumora.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
set(CPACK_NSIS_MUI_FINISHPAGE_RUN lumora.exe)

include(CPack)
