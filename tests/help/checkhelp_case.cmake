# Runs the help check over one fixture project. EXPECT is "pass", or a regular
# expression the complaint must match; a failing check must also exit non-zero,
# since that is what stops the build.
execute_process(
    COMMAND ${PYTHON} ${CHECK} ${PROJECT} ${OPTIONS}
    RESULT_VARIABLE result
    ERROR_VARIABLE complaint)
if(EXPECT STREQUAL "pass")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the check rejected a sound project (${result}):\n${complaint}")
    endif()
elseif(result EQUAL 0)
    message(FATAL_ERROR "the check passed a project it should reject")
elseif(NOT complaint MATCHES "${EXPECT}")
    message(FATAL_ERROR "the check failed for another reason than expected:\n${complaint}")
endif()
