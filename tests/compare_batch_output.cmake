# Runs harumoa-batch on INPUT and fails unless its output is EXPECTED, byte
# for byte. Called by CTest with -DBATCH, -DINPUT, -DEXPECTED and -DOUTPUT.
foreach(var BATCH INPUT EXPECTED OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "compare_batch_output.cmake needs -D${var}=...")
    endif()
endforeach()

execute_process(
    COMMAND "${BATCH}"
    INPUT_FILE "${INPUT}"
    OUTPUT_FILE "${OUTPUT}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "harumoa-batch exited with ${result}: ${errors}")
endif()
if(NOT errors STREQUAL "")
    message(FATAL_ERROR "harumoa-batch wrote to standard error: ${errors}")
endif()

file(READ "${EXPECTED}" expected)
file(READ "${OUTPUT}" actual)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "harumoa-batch output differs from ${EXPECTED}\n"
                        "expected:\n${expected}\nactual:\n${actual}")
endif()
