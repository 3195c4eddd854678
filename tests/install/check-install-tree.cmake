# Installs the build into a fresh prefix and compares every file there with
# the list of what the program installs, whose help viewer lies in
# lib/harumoa/plugins there: in VIEWER_FOLDER, as the build names it (Debian's
# own builds give lib/<multiarch> as the library folder).
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -DEXPECTED=<list> -DVIEWER_FOLDER=<folder>
#         -P check-install-tree.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" LIST_DIRECTORIES false "${PREFIX}/*")
list(SORT installed)
file(STRINGS "${EXPECTED}" expected)
list(TRANSFORM expected REPLACE "^lib/harumoa/plugins/" "${VIEWER_FOLDER}/")
list(SORT expected)
if(NOT installed STREQUAL expected)
    string(REPLACE ";" "\n  " installed "${installed}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "install tree differs\ninstalled:\n  ${installed}\nexpected:\n  ${expected}")
endif()
foreach(program bin/harumoa bin/harumoa-batch)
    execute_process(COMMAND test -x "${PREFIX}/${program}" RESULT_VARIABLE executable)
    if(NOT executable EQUAL 0)
        message(FATAL_ERROR "${program} is not executable")
    endif()
endforeach()
