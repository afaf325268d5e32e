# Installation on school computers: the warning filter of the lesson, the
# launcher's choice of the lesson folder and the Debian package.
add_executable(harmless_messages_tests harmless_messages_test.cpp)
target_link_libraries(harmless_messages_tests PRIVATE drn2qt GTest::gtest_main)
gtest_discover_tests(harmless_messages_tests DISCOVERY_TIMEOUT 60)

add_test(NAME launcher_lesson_folder
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/launcher_test.sh
          ${PROJECT_SOURCE_DIR}/packaging/drn2-start ${CMAKE_CURRENT_BINARY_DIR}/launcher)

# The teachers' guide followed word for word on an installation in a folder.
add_test(NAME teachers_guide_path
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/teachers_guide_test.sh
          ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/guide)

# The set-up script's package list: the run command asks apt only what it needs.
add_test(NAME setup_asks_only_what_its_purpose_needs
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/setup_packages_test.sh
          ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/setup_packages)

add_test(NAME debian_package
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package_test.sh
          ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/package ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
set_tests_properties(debian_package PROPERTIES TIMEOUT 600)

# The binding depends on platform/ and Qt only: the lesson's core is out of its reach.
add_test(NAME binding_sees_only_platform
  COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER}
          "-DINCLUDES=$<JOIN:$<TARGET_PROPERTY:drn2platform,INTERFACE_INCLUDE_DIRECTORIES>,|>|$<JOIN:$<TARGET_PROPERTY:Qt6::Core,INTERFACE_INCLUDE_DIRECTORIES>,|>"
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/binding_boundary
          -P ${CMAKE_CURRENT_SOURCE_DIR}/binding_boundary_test.cmake)
