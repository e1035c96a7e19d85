# The end-to-end cases of the program's start, main loop and end
# (shell/cases/*, run by shell/run.sh). A case runs the program of the
# sample issue, or, when its folder holds a file named `fixture`, the program
# of the fixture issue that make_fixture_issue.cmake derives from the sample.
add_executable(kalvor_e2e_shot_probe ${CMAKE_CURRENT_LIST_DIR}/shot_probe.cpp)
target_link_libraries(kalvor_e2e_shot_probe PRIVATE PNG::PNG)

set(KALVOR_E2E_SHELL_ISSUE ${CMAKE_CURRENT_BINARY_DIR}/shell_issue)
set(KALVOR_E2E_SHELL_PROGRAM_DIR ${CMAKE_CURRENT_BINARY_DIR}/shell_program)
add_custom_target(kalvor_e2e_shell_issue
  COMMAND ${CMAKE_COMMAND} -DSAMPLE=${KALVOR_SAMPLE_ISSUE_DIR} -DOUT=${KALVOR_E2E_SHELL_ISSUE}
          -DSOURCES=${CMAKE_CURRENT_LIST_DIR}/fixture_issue -DTEXTCONV=$<TARGET_FILE:kalvor_textconv>
          -P ${CMAKE_CURRENT_LIST_DIR}/make_fixture_issue.cmake
  COMMENT "Making the fixture issue of the shell's end-to-end cases"
  VERBATIM)
add_dependencies(kalvor_e2e_shell_issue kalvor_sample_issue kalvor_textconv)
kalvor_add_issue_program(kalvor02_shell_e2e ${KALVOR_E2E_SHELL_ISSUE} ${KALVOR_E2E_SHELL_PROGRAM_DIR}
                         kalvor_e2e_shell_issue)

file(GLOB KALVOR_E2E_SHELL_CASES LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cases/*)
foreach(case_dir ${KALVOR_E2E_SHELL_CASES})
  if(NOT IS_DIRECTORY ${case_dir})
    continue()
  endif()
  get_filename_component(case ${case_dir} NAME)
  if(EXISTS ${case_dir}/fixture)
    set(program $<TARGET_FILE:kalvor02_shell_e2e>)
    set(archive ${KALVOR_E2E_SHELL_PROGRAM_DIR}/kalvor02.DAT)
  elseif(KALVOR_ISSUE)
    # These cases know the sample issue's pages.
    continue()
  else()
    set(program $<TARGET_FILE:kalvor02>)
    set(archive ${KALVOR_E2E_ARCHIVE})
  endif()
  add_test(NAME e2e_shell_${case}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh ${program} ${archive} $<TARGET_FILE:kalvor_e2e_shot_probe>
            ${case_dir} ${CMAKE_CURRENT_BINARY_DIR}/shell/${case})
endforeach()
