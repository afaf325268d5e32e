# Packs the Windows zip (called by the windows-zip target):
#   NAME/drn2.exe, NAME/drn2-config.exe, NAME/README.txt
#   NAME/classrooms/<room>/DRN2.UFG
#   NAME/docs/*.txt              the teachers' documents, UTF-8
#   NAME/licences/               Qt's licence (LGPL 3, with the GPL 3 it extends), where the sources are
#   NAME/sources/drn2-VERSION-src.tar.gz   this program's sources, to relink it with another Qt
set(root ${WORK}/${NAME})
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${root}/classrooms ${root}/docs ${root}/licences ${root}/sources)
file(COPY ${PROGRAMS} DESTINATION ${root})
foreach(room IN LISTS ROOMS)
  if(room STREQUAL "demo")
    set(ufg ${BINARY}/demo/DRN2.UFG)
  else()
    set(ufg ${BINARY}/classroom/${room}/DRN2.UFG)
  endif()
  file(COPY ${ufg} DESTINATION ${root}/classrooms/${room})
endforeach()

# Text for Notepad: UTF-8, CR LF.
function(windows_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()
set(here ${CMAKE_CURRENT_LIST_DIR})
windows_text(${here}/README.txt ${root}/README.txt)
windows_text(${SOURCE}/docs/teachers-guide.md ${root}/docs/teachers-guide.txt)
windows_text(${SOURCE}/docs/configuration-file.md ${root}/docs/configuration-file.txt)
windows_text(${here}/SOURCES.txt ${root}/licences/SOURCES.txt)
windows_text(/usr/share/common-licenses/LGPL-3 ${root}/licences/Qt-LGPL-3.txt)
windows_text(/usr/share/common-licenses/GPL-3 ${root}/licences/GPL-3.txt)

# The sources of exactly this version.
set(tarball ${root}/sources/drn2-${VERSION}-src.tar.gz)
if(EXISTS ${SOURCE}/.git)
  execute_process(COMMAND git -C ${SOURCE} archive --format=tar.gz --prefix=drn2-${VERSION}/ -o ${tarball} HEAD
                  RESULT_VARIABLE failed)
else()
  execute_process(COMMAND tar -czf ${tarball} --exclude=./build --exclude=./build-* --exclude=.git
                          --transform=s,^\\.,drn2-${VERSION}, -C ${SOURCE} .
                  RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "The sources could not be packed into ${tarball}")
endif()

file(REMOVE ${ZIP})
execute_process(COMMAND zip -q -r -X ${ZIP} ${NAME} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zip failed: ${ZIP}")
endif()
