# cmake -DSIM=<tool> -DARGS=<a|b|...> -DGOLDEN=<file> -P RunGolden.cmake
# Runs the tool once; it must end well (exit 0) and print exactly the bytes of the golden file.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${SIM} ${ARGS}: exit ${code}:\n${out}${err}")
endif()
file(READ "${GOLDEN}" expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "${SIM} ${ARGS} printed differently from ${GOLDEN}:\n${out}")
endif()
