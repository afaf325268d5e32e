# Writes the installer (called by the windows-msi target): wixl builds it
# from drn2.wxs; wixl 0.101 stores no Cyrillic text (and fails on it in the
# product's name), so msibuild then sets the database's code page to
# Windows-1251 and writes the Bulgarian names of the Start-menu entries and of
# the product.
execute_process(COMMAND ${WIXL} -a x64 -o ${MSI} ${WXS} WORKING_DIRECTORY ${BINARY} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wixl failed: ${MSI}")
endif()
execute_process(COMMAND ${MSIBUILD} ${MSI} -i _ForceCodepage.idt WORKING_DIRECTORY ${HERE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msibuild could not set the code page of ${MSI}")
endif()
# The folder of the class's settings: its own rights, only the system and
# the administrators change it (the rights the settings window gives it, read
# from lesson_folder.h), applied by CreateFolders (Windows Installer 5).
file(STRINGS ${HERE}/lesson_folder.h sddl REGEX "^#define DRN2_CLASS_FOLDER_SDDL ")
string(REGEX REPLACE "^#define DRN2_CLASS_FOLDER_SDDL L\"(.*)\"$" "\\1" sddl "${sddl}")
string(REPLACE "\\;" ";" sddl "${sddl}")  # file(STRINGS) keeps the line's ";" as "\;"
if(NOT sddl MATCHES "^O:BAD:P")
  message(FATAL_ERROR "no DRN2_CLASS_FOLDER_SDDL in ${HERE}/lesson_folder.h")
endif()
set(lock ${BINARY}/MsiLockPermissionsEx.idt)
file(WRITE ${lock} "MsiLockPermissionsEx\tLockObject\tTable\tSDDLText\tCondition\r\n"
                   "s72\ts72\ts32\tl0\tS255\r\n"
                   "MsiLockPermissionsEx\tMsiLockPermissionsEx\r\n"
                   "ClassFolderRights\tCLASSDIR\tCreateFolder\t${sddl}\t\r\n")
execute_process(COMMAND ${MSIBUILD} ${MSI} -i ${lock} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msibuild could not add the folder's rights to ${MSI}")
endif()
# 400 = 64-bit (256) + permanent (16) + never overwrite (128).
foreach(update
    "UPDATE `Component` SET `Attributes` = 400 WHERE `Component` = 'ClassSettings'"
    "UPDATE `Component` SET `Attributes` = 400 WHERE `Component` = 'FolderSettings'"
    "UPDATE `Shortcut` SET `Name` = 'Работа с матрици', `Description` = 'Електронен урок „Работа с матрици“' WHERE `Shortcut` = 'LessonEntry'"
    "UPDATE `Shortcut` SET `Name` = 'Режим Настройка', `Description` = 'Настройките на урока за класа' WHERE `Shortcut` = 'SettingsEntry'"
    "UPDATE `Property` SET `Value` = 'DRN2 — Работа с матрици' WHERE `Property` = 'ProductName'")
  execute_process(COMMAND ${MSIBUILD} ${MSI} -q "${update}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msibuild failed on ${MSI}: ${update}")
  endif()
endforeach()
