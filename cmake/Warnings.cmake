# Warnings on every target of the project: libraries, the console, the tools, the tests and the
# benchmarks. They become errors only where a developer or the tests build (the dev and asan presets):
# a newer compiler or Qt that warns about something new must not break a release or a package build.
option(LUMORA_WARNINGS_AS_ERRORS "Turn compiler warnings into errors (the dev and asan presets)" OFF)

function(lumora_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${LUMORA_WARNINGS_AS_ERRORS}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
            $<$<BOOL:${LUMORA_WARNINGS_AS_ERRORS}>:-Werror>)
    endif()
endfunction()
