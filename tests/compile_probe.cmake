# Compiles a probe source file with the include folders in INCLUDES ("|"
# between them) and CXX, into WORK, for checks of what compiles and what does
# not. compile_probe(TEXT RESULT_VAR OUTPUT_VAR): the exit status and the
# compiler's words (in English, without carets).
string(REPLACE "|" ";" probe_includes "${INCLUDES}")
set(probe_flags -std=c++20 -fPIC -fsyntax-only -fno-diagnostics-show-caret)
foreach(dir IN LISTS probe_includes)
  list(APPEND probe_flags "-I${dir}")
endforeach()
file(MAKE_DIRECTORY ${WORK})

function(compile_probe text result_var output_var)
  file(WRITE ${WORK}/probe.cpp "${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CXX} ${probe_flags} ${WORK}/probe.cpp
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()
