# The program names the lesson's tables by constants: a probe that uses them
# as the program does compiles, and each misspelt name, a table of another
# kind or an unknown row of the run state does not.
include(${CMAKE_CURRENT_LIST_DIR}/compile_probe.cmake)

function(compile body result_var output_var)
  compile_probe("#include \"store/tables.h\"\nvoid Probe(LessonStore& store) { ${body}; }\n" result out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${out}" PARENT_SCOPE)
endfunction()

set(right
  "store.list(tables::Wremena(4)).row(1)"
  "store.list(tables::List_Font).count()"
  "store.text(tables::Glos, 3)"
  "store.picture(tables::Grafika_G, 2)"
  "SetRunState(store, RunStateRow::Task, RunState(store, RunStateRow::FocusSizeIndex))")
foreach(body IN LISTS right)
  compile("${body}" result out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "`${body}` should compile:\n${out}")
  endif()
endforeach()

# Each wrong use with the compiler's words for why it is refused (GCC's, then Clang's).
set(wrong
  "store.list(tables::Wremana(4))=>'Wremana' is not a member of 'tables'|no member named 'Wremana' in namespace 'tables'"
  "store.list(tables::List_Ur1)=>'List_Ur1' is not a member of 'tables'|no member named 'List_Ur1' in namespace 'tables'"
  "store.text(tables::Wremena, 3)=>no matching (member )?function"
  "store.list(tables::Glos(3))=>no match for call|does not provide a call operator"
  "store.picture(tables::Podtochki, 1)=>no matching (member )?function"
  "RunState(store, RunStateRow::Tasks)=>'Tasks' is not a member of 'RunStateRow'|no member named 'Tasks' in 'RunStateRow'"
  "SetRunState(store, 2, QString())=>cannot convert|no matching function")
foreach(probe IN LISTS wrong)
  string(FIND "${probe}" "=>" at)
  string(SUBSTRING "${probe}" 0 ${at} body)
  math(EXPR at "${at} + 2")
  string(SUBSTRING "${probe}" ${at} -1 reason)
  compile("${body}" result out)
  if(result EQUAL 0 OR NOT out MATCHES "${reason}")
    message(FATAL_ERROR "`${body}` must not compile for \"${reason}\" (exit ${result}):\n${out}")
  endif()
endforeach()
