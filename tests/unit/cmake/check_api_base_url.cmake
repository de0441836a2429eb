cmake_minimum_required(VERSION 3.25)
# With URL set: check that one address (fails with FATAL_ERROR when refused); HTTPS_ONLY=ON checks it as a
# release build does. Without: run every case below in a child process and compare accepted/refused.
if(DEFINED URL)
    include(${MODULE})
    if(HTTPS_ONLY)
        lumora_check_api_base_url("${URL}" HTTPS_ONLY)
    else()
        lumora_check_api_base_url("${URL}")
    endif()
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
# A release build: https only, loopback included.
set(accepted_https_only
    "https://api.lumora.id/_/mng/api/v1/"
    "HTTPS://127.0.0.1:8443/_/mng/api/v1/")
set(refused_https_only
    "http://127.0.0.1:8787/_/mng/api/v1/"
    "http://localhost/"
    "http://[::1]/"
    "http://api.lumora.id/_/mng/api/v1/")

set(mismatches "")
foreach(expectation accepted refused accepted_https_only refused_https_only)
    set(https_only OFF)
    if(expectation MATCHES "_https_only$")
        set(https_only ON)
    endif()
    foreach(url IN LISTS ${expectation})
        execute_process(COMMAND ${CMAKE_COMMAND} -DMODULE=${MODULE} "-DURL=${url}" -DHTTPS_ONLY=${https_only}
                                -P ${CMAKE_CURRENT_LIST_FILE}
                        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
        if(expectation MATCHES "^accepted" AND NOT result EQUAL 0)
            list(APPEND mismatches "refused but should pass (https only: ${https_only}): '${url}'")
        elseif(expectation MATCHES "^refused" AND result EQUAL 0)
            list(APPEND mismatches "accepted but should fail (https only: ${https_only}): '${url}'")
        endif()
    endforeach()
endforeach()
if(mismatches)
    list(JOIN mismatches "\n  " text)
    message(FATAL_ERROR "LUMORA_API_BASE_URL check:\n  ${text}")
endif()
