# Runs one scenario script through the pellar executable and checks its exit status and summary line.
# A script states what it must end with in a comment: "# expect-exit: N" (default 0).
file(READ ${SCRIPT} body)
set(expected 0)
if(body MATCHES "# expect-exit: ([0-9]+)")
  set(expected ${CMAKE_MATCH_1})
endif()
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PELLAR} scenario ${SCRIPT} --data ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL expected)
  message("${err}")
  message(FATAL_ERROR "scenario ${SCRIPT}: exit status ${rc}, expected ${expected}")
endif()
if(NOT out MATCHES "[0-9]+ passed, [0-9]+ failed")
  message(FATAL_ERROR "scenario ${SCRIPT}: no summary line")
endif()
