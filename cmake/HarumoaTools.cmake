# harumoa_find_tool(<variable> <program> <Debian package>): the program, or a
# configure error that names the package to install.
function(harumoa_find_tool variable program package)
    find_program(${variable} ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "${program} is missing: install the Debian package ${package} "
                            "(listed in debian-packages.txt; ./dev.sh installs it)")
    endif()
endfunction()
