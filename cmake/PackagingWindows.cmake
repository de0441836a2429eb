# Windows: lumora.exe with everything it loads beside it, then an NSIS installer and a ZIP.
#   - Qt's libraries, plug-ins and the QML modules the screens import: Qt's own deployment script
#     (windeployqt underneath), which also writes the qt.conf that points Qt at them;
#   - the other libraries from vcpkg (QCoro, simdjson, ...): CMake's runtime dependency set, searched in
#     the vcpkg tree and never taken from the system folders.
# Built by the Windows workflow: cmake --build --preset windows --target package.
install(TARGETS lumora
    RUNTIME_DEPENDENCY_SET lumora_runtime
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)
install(RUNTIME_DEPENDENCY_SET lumora_runtime
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
    POST_EXCLUDE_REGEXES ".*[Ss]ystem32/.*\\.dll$"
    DIRECTORIES ${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin
    DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT console)
qt_generate_deploy_qml_app_script(TARGET lumora
    OUTPUT_SCRIPT lumora_deploy_script
    NO_UNSUPPORTED_PLATFORM_ERROR)
install(SCRIPT ${lumora_deploy_script} COMPONENT console)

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
