# lumora_add_test(NAME name SOURCES ... [LIBS ...] [TIMEOUT s] [KEYRING | SESSION_BUS])
# Builds one QtTest executable and registers it with the label of its group folder.
# Every test has a TIMEOUT: a coroutine that throws under QCoro::waitFor would otherwise hang.
# KEYRING runs the test inside a private D-Bus session with a throw-away gnome-keyring, SESSION_BUS in a
# private D-Bus session alone (neither on Windows).
function(lumora_add_test)
    cmake_parse_arguments(T "KEYRING;SESSION_BUS" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    # The keyring runs in a private D-Bus session (tests/with-keyring.sh): Linux only.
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
    target_link_libraries(${T_NAME} PRIVATE lumora_core Qt6::Test lumora_test_support ${T_LIBS})
    if(T_KEYRING)
        add_test(NAME ${T_NAME}
            COMMAND ${CMAKE_SOURCE_DIR}/tests/with-keyring.sh $<TARGET_FILE:${T_NAME}>)
    elseif(T_SESSION_BUS)
        add_test(NAME ${T_NAME} COMMAND dbus-run-session -- $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        LABELS "${LUMORA_TEST_LABEL}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;LC_ALL=C.UTF-8")
endfunction()
