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
foreach(update
    "UPDATE `Shortcut` SET `Name` = 'Работа с матрици', `Description` = 'Електронен урок „Работа с матрици“' WHERE `Shortcut` = 'LessonEntry'"
    "UPDATE `Shortcut` SET `Name` = 'Режим Настройка', `Description` = 'Настройките на урока за класа' WHERE `Shortcut` = 'SettingsEntry'"
    "UPDATE `Property` SET `Value` = 'DRN2 — Работа с матрици' WHERE `Property` = 'ProductName'")
  execute_process(COMMAND ${MSIBUILD} ${MSI} -q "${update}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msibuild failed on ${MSI}: ${update}")
  endif()
endforeach()
