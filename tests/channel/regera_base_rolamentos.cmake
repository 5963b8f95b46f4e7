# Runs the script that writes the sample bearing database into the build folder and checks
# that what it writes is the committed file, byte for byte.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${SAIDA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the script failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SAIDA} ${COMMITTED} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${SAIDA} differs from ${COMMITTED}: run the script and commit its output")
endif()
