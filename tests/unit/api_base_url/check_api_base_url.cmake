cmake_minimum_required(VERSION 3.25)
# With URL set: check that one address (fails with FATAL_ERROR when refused).
# Without: run every case below in a child process and compare accepted/refused.
if(DEFINED URL)
    include(${MODULE})
    lumora_check_api_base_url("${URL}")
    return()
endif()

set(accepted
    "https://api.lumora.id/_/mng/api/v1/"
    "HTTPS://api.lumora.id:8443/_/mng/api/v1/"
    "https://10.0.0.5/_/mng/api/v1/"
    "http://127.0.0.1:8787/_/mng/api/v1/"
    "http://127.255.0.9/_/mng/api/v1/"
    "HTTP://127.0.0.1/"
    "http://localhost:8787/_/mng/api/v1/"
    "http://LocalHost/_/mng/api/v1/"
    "http://[::1]:8787/_/mng/api/v1/")
set(refused
    "http://api.lumora.id/_/mng/api/v1/"
    "http://10.0.0.5/_/mng/api/v1/"
    "http://128.0.0.1/"
    "http://127.0.0.300/"
    "http://127.0.0.1.nip.io/"
    "http://localhost.lumora.id/"
    "http://localhost@api.lumora.id/"
    "http://localhost:80@api.lumora.id/"
    "http://[::2]/"
    "http://[::ffff:7f00:1]/"
    "http:///_/mng/api/v1/"
    "ftp://127.0.0.1/"
    "ws://localhost/"
    "api.lumora.id/_/mng/api/v1/"
    "")

set(mismatches "")
foreach(expectation accepted refused)
    foreach(url IN LISTS ${expectation})
        execute_process(COMMAND ${CMAKE_COMMAND} -DMODULE=${MODULE} "-DURL=${url}" -P ${CMAKE_CURRENT_LIST_FILE}
                        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
        if(expectation STREQUAL "accepted" AND NOT result EQUAL 0)
            list(APPEND mismatches "refused but should pass: '${url}'")
        elseif(expectation STREQUAL "refused" AND result EQUAL 0)
            list(APPEND mismatches "accepted but should fail: '${url}'")
        endif()
    endforeach()
endforeach()
if(mismatches)
    list(JOIN mismatches "\n  " text)
    message(FATAL_ERROR "LUMORA_API_BASE_URL check:\n  ${text}")
endif()
