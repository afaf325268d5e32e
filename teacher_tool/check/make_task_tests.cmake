# Makes the test cases of one task for the automatic program check: copies
# the inputs (content/task_tests/NN/*.in), adds the statement's example as
# "example.in", and runs the team's solution on every input to write the
# expected output NAME.out. Called by the build with
#   -DSOLUTION=<solution executable> -DSTATEMENT=<Uslowie_L_NN.rows>
#   -DINPUTS=<folder of .in files> -DOUT=<output folder>
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

# The example input: the rows between "Пример:" and "Изход:".
file(STRINGS ${STATEMENT} rows ENCODING UTF-8)
set(in_example FALSE)
set(example "")
set(found FALSE)
foreach(row IN LISTS rows)
  if(row STREQUAL "Изход:")
    set(found ${in_example})
    break()
  endif()
  if(in_example)
    string(APPEND example "${row}\n")
  endif()
  if(row STREQUAL "Пример:")
    set(in_example TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "${STATEMENT}: no example between \"Пример:\" and \"Изход:\"")
endif()
file(WRITE ${OUT}/example.in "${example}")

file(GLOB inputs ${INPUTS}/*.in)
file(COPY ${inputs} DESTINATION ${OUT})
file(GLOB cases ${OUT}/*.in)
foreach(input IN LISTS cases)
  string(REGEX REPLACE "\\.in$" ".out" output ${input})
  execute_process(COMMAND ${SOLUTION} INPUT_FILE ${input} OUTPUT_FILE ${output} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SOLUTION} failed on ${input}: ${status}")
  endif()
endforeach()
