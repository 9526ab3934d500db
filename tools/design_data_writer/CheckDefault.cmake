# Writes the default design data from its source and fails when it differs from the file kept in data/config.
execute_process(COMMAND ${WRITER} -o ${OUT} --json ${SOURCE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "design_data_writer failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${BUILT} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
    message(FATAL_ERROR "${BUILT} is out of date: run design_data_writer -o ${BUILT} --json ${SOURCE}")
endif()
