# harumoa_sanitizer_path(<variable> <path>): the path as a value in a
# sanitizer's option string ("suppressions=<value>"), quoted, since the
# sanitizers end a value at a blank or a ':'.
function(harumoa_sanitizer_path variable path)
    if(NOT path MATCHES "\"")
        set(${variable} "\"${path}\"" PARENT_SCOPE)
    elseif(NOT path MATCHES "'")
        set(${variable} "'${path}'" PARENT_SCOPE)
    else()
        message(FATAL_ERROR "A sanitizer option cannot name ${path}, which holds both kinds of quote")
    endif()
endfunction()

# harumoa_find_tool(<variable> <program> <Debian package>): the program, or a
# configure error that names the package to install.
function(harumoa_find_tool variable program package)
    find_program(${variable} ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "${program} is missing: install the Debian package ${package} "
                            "(listed in debian-packages.txt; ./dev.sh installs it)")
    endif()
endfunction()
