# cmake -DSOURCE_DIR=... -DSCRATCH_DIR=... -P check_windows_configure.cmake
#
# Configures and generates SOURCE_DIR in SCRATCH_DIR with the cache settings of the `windows` preset,
# read from CMakePresets.json so that the two cannot drift apart, and the tests on. What stays the
# preset's alone: the Visual Studio generator, the vcpkg toolchain and triplet, and every if(WIN32)
# branch (the DPAPI store instead of the keyring, the Windows-only tests, the Windows install rules):
# this machine configures for Linux, so those are checked only by the Windows workflow.
foreach(var SOURCE_DIR SCRATCH_DIR)
    if(NOT ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
set(windows_cache "")
foreach(i RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${i} name)
    if(name STREQUAL "windows")
        string(JSON windows_cache GET "${presets}" configurePresets ${i} cacheVariables)
    endif()
endforeach()
if(windows_cache STREQUAL "")
    message(FATAL_ERROR "CMakePresets.json has no windows configure preset with cache variables")
endif()

set(args "")
string(JSON vars LENGTH "${windows_cache}")
math(EXPR last "${vars} - 1")
foreach(i RANGE ${last})
    string(JSON var MEMBER "${windows_cache}" ${i})
    # The vcpkg settings mean nothing without its toolchain.
    if(var MATCHES "^VCPKG_")
        continue()
    endif()
    string(JSON value GET "${windows_cache}" ${var})
    list(APPEND args "-D${var}=${value}")
endforeach()
message(STATUS "windows preset settings: ${args}")

file(REMOVE_RECURSE ${SCRATCH_DIR})
execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${SCRATCH_DIR} -G Ninja ${args}
            -DLUMORA_BUILD_TESTS=ON -DCMAKE_BUILD_TYPE=Release
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring with the windows preset's settings failed (${result}):\n${out}\n${err}")
endif()
# A preset setting that no option reads any more (a renamed option) would otherwise pass unnoticed.
if(err MATCHES "Manually-specified variables were not used")
    message(FATAL_ERROR "the windows preset sets variables the project does not read:\n${err}")
endif()
message(STATUS "configured and generated with the windows preset's settings")
