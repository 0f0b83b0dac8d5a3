# Warnings are errors everywhere in our own code.
function(doctor_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Werror
        -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual
        -Wformat=2 -Wimplicit-fallthrough)
    # GCC 12 at -O3 warns that `"text" + std::string` may copy overlapping bytes
    # (a false positive of its inlined std::string, fixed in GCC 13), all over
    # the code: the warning is off for it, so the Release build compiles.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
