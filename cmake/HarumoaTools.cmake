# harumoa_find_tool(<variable> <program> <Debian package>): the program, or a
# configure error that names the package to install.
function(harumoa_find_tool variable program package)
    find_program(${variable} ${program})
    if(NOT ${variable})
        message(FATAL_ERROR "${program} is missing: install the Debian package ${package} "
                            "(listed in debian-packages.txt; ./dev.sh installs it)")
    endif()
endfunction()

# harumoa_layer_headers(<target> <folder>): the target's include root holds
# the one folder of the tree, so that "<folder>/x.h" is reachable and the
# other layers' headers are reachable only through the targets that link them.
function(harumoa_layer_headers target folder)
    set(root "${PROJECT_BINARY_DIR}/include/${folder}")
    if(NOT IS_SYMLINK "${root}/${folder}")
        file(MAKE_DIRECTORY "${root}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
