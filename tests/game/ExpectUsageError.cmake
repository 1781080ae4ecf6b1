# SPDX-License-Identifier: GPL-3.0-or-later
# Runs PROGRAM with the ;-separated ARGS and passes only when it exits with
# code 2 and prints its usage on the error stream (and, when ERROR is given,
# that text too).
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
    message(FATAL_ERROR "expected exit code 2, got '${code}'\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "usage: shtormal-sim")
    message(FATAL_ERROR "no usage message on stderr: ${err}")
endif()
if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
    message(FATAL_ERROR "the error stream does not say '${ERROR}': ${err}")
endif()
if(NOT out STREQUAL "")
    message(FATAL_ERROR "a refused command printed results: ${out}")
endif()
