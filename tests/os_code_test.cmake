cmake_minimum_required(VERSION 3.16)
# Code that differs per operating system lives in its own small file per
# system (NAME_linux.cpp, NAME_posix.cpp, NAME_windows.cpp,
# NAME_unsupported.cpp) behind one header; every other source file is one
# code base for all. Fails, naming file and line, when an #if on the system
# (Q_OS_…, _WIN32, WIN64, __linux, __unix) stands anywhere else. The tests
# may ask which system they run on. Run with -DSOURCE=<source folder>
# -DWORK=<scratch folder>.
set(os_condition "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[^\n]*(Q_OS_|_WIN32|WIN64|__linux|__unix)")
set(os_file "_(linux|posix|windows|unsupported)\\.[a-z]+$")

# Every line with such an #if in the shared sources below `root`, as
# "FILE:LINE: TEXT". Build folders (build*, or any holding a CMakeCache.txt:
# generated files, the unpacked Qt for Windows) are not sources.
function(find_os_code root out_var)
  file(GLOB build_caches RELATIVE ${root} ${root}/*/CMakeCache.txt)
  set(build_folders)
  foreach(cache IN LISTS build_caches)
    get_filename_component(folder ${cache} DIRECTORY)
    list(APPEND build_folders ${folder})
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${root}
       ${root}/*.cpp ${root}/*.h ${root}/*.c ${root}/*.cc ${root}/*.hpp ${root}/*.mm)
  set(found)
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]*" top "${source}")
    if(top STREQUAL "tests" OR top MATCHES "^(\\.|build)" OR top IN_LIST build_folders OR source MATCHES "${os_file}")
      continue()
    endif()
    # One list element per line, empty lines too (file(STRINGS) leaves them
    # out); list separators and brackets are kept out of the way.
    file(READ ${root}/${source} text)
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<" text "${text}")
    string(REPLACE "]" ">" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "${os_condition}")
        list(APPEND found "${source}:${number}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# First the check on a small tree of its own: it must find the shared
# file's #ifs, and only those.
set(probe ${WORK}/probe)
file(REMOVE_RECURSE ${probe})
file(WRITE ${probe}/lib/shared.cpp "int a;\n#ifdef _WIN32\n#endif\n  # if defined(Q_OS_WIN)\n#endif\n#if X\n#endif\n")
file(WRITE ${probe}/lib/shared.h "#ifndef __linux__\n#endif\n#elif WIN64\n")
file(WRITE ${probe}/lib/place_windows.cpp "#ifdef _WIN32\n#endif\n")
file(WRITE ${probe}/lib/place_posix.cpp "#ifdef __unix__\n#endif\n")
file(WRITE ${probe}/tests/probe_test.cpp "#ifndef _WIN32\n#endif\n")
file(WRITE ${probe}/build/CMakeCache.txt "")
file(WRITE ${probe}/build/generated.cpp "#ifdef Q_OS_WIN\n#endif\n")
file(WRITE ${probe}/out/CMakeCache.txt "")
file(WRITE ${probe}/out/generated.cpp "#ifdef Q_OS_WIN\n#endif\n")
file(WRITE ${probe}/build-windows/qt/qglobal.h "#ifdef _WIN32\n#endif\n")
find_os_code(${probe} probe_found)
set(probe_expected "lib/shared.cpp:2: #ifdef _WIN32" "lib/shared.cpp:4:   # if defined(Q_OS_WIN)"
                   "lib/shared.h:1: #ifndef __linux__" "lib/shared.h:3: #elif WIN64")
list(SORT probe_found)
if(NOT probe_found STREQUAL probe_expected)
  message(FATAL_ERROR "The check itself is wrong: on its probe it found\n  ${probe_found}\ninstead of\n  ${probe_expected}")
endif()

find_os_code(${SOURCE} found)
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "Code for one operating system outside its own file (move it behind the header of the "
                      "NAME_posix.cpp / NAME_windows.cpp pair it belongs to):\n  ${shown}")
endif()
