# lumora_add_test(NAME name SOURCES ... [LIBS ...] [TIMEOUT s] [KEYRING | SESSION_BUS])
# Builds one QtTest executable and registers it with the label of its group folder.
# Every test has a TIMEOUT: a coroutine that throws under QCoro::waitFor would otherwise hang.
# KEYRING runs the test inside a private D-Bus session with a throw-away gnome-keyring (not on Windows).
# SESSION_BUS runs it on a private session bus where no service starts on demand (not on Windows).
function(lumora_add_test)
    cmake_parse_arguments(T "KEYRING;SESSION_BUS" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    # The keyring and the private bus are D-Bus sessions (tests/with-*.sh): Linux only.
    if((T_KEYRING OR T_SESSION_BUS) AND WIN32)
        return()
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 60)
    endif()
    # Sanitizer builds run a few times slower; their preset stretches every limit alike.
    if(LUMORA_TEST_TIMEOUT_SCALE)
        math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${LUMORA_TEST_TIMEOUT_SCALE}")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    lumora_warnings(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE lumora_core Qt6::Test lumora_test_support ${T_LIBS})
    if(T_KEYRING)
        add_test(NAME ${T_NAME}
            COMMAND ${CMAKE_SOURCE_DIR}/tests/with-keyring.sh $<TARGET_FILE:${T_NAME}>)
    elseif(T_SESSION_BUS)
        add_test(NAME ${T_NAME}
            COMMAND ${CMAKE_SOURCE_DIR}/tests/with-session-bus.sh $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    endif()
    set(T_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;LC_ALL=C.UTF-8")
    # The offscreen platform on Windows reads fonts from one folder only (no fontconfig).
    if(WIN32)
        list(APPEND T_ENVIRONMENT "QT_QPA_FONTDIR=${LUMORA_TEST_FONT_DIR}")
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${LUMORA_TEST_LABEL}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "${T_ENVIRONMENT}")
endfunction()

# The fonts the offscreen tests measure with on Windows, in the one folder that platform reads. On a Windows
# machine that is the system's own. In the build made on Debian it is a folder of DejaVu Sans, the face
# fontconfig gives the Linux runs for "Segoe UI", beside the console's own font; only DejaVu Sans, since with
# no fontconfig a family that is not there falls back to the first one in the folder, and DejaVu's math
# face would come first.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(LUMORA_TEST_FONT_DIR ${CMAKE_BINARY_DIR}/test-fonts)
    file(GLOB lumora_test_fonts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/fonts/*.ttf
        /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-*.ttf)
    file(COPY ${lumora_test_fonts} DESTINATION ${LUMORA_TEST_FONT_DIR})
elseif(WIN32)
    file(TO_CMAKE_PATH "$ENV{WINDIR}/Fonts" LUMORA_TEST_FONT_DIR)
endif()
