# The Qt binding is given platform/ and nothing else of the program: with the
# include folders that drn2platform hands on, a file that includes a control
# header compiles, and one that includes a header of the lesson's core does
# not (so such a binding file fails to build).
include(${CMAKE_CURRENT_LIST_DIR}/compile_probe.cmake)

function(compile header result_var output_var)
  compile_probe("#include \"${header}\"\n" result out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

foreach(header platform/window.h platform/platform.h)
  compile(${header} result out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${header} should compile for the binding:\n${out}")
  endif()
endforeach()
foreach(header app/lesson.h store/lesson_store.h config/file_services.h lesson_window/lesson_window.h)
  compile(${header} result out)
  if(result EQUAL 0 OR NOT out MATCHES "${header}: No such file")
    message(FATAL_ERROR "${header} must not be reachable from the binding (exit ${result}):\n${out}")
  endif()
endforeach()
