# The end-to-end cases of the program's start, main loop and end
# (shell/cases/*, run by shell/run.sh). A case runs the program of the sample
# issue, or, when its folder holds a file "issue" naming a fixture issue of
# ../issues, the program built for that issue.
if(NOT TARGET kalvor_shotcheck)
  return()
endif()
file(GLOB KALVOR_E2E_SHELL_CASES LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cases/*)
foreach(case_dir ${KALVOR_E2E_SHELL_CASES})
  if(NOT IS_DIRECTORY ${case_dir})
    continue()
  endif()
  get_filename_component(case ${case_dir} NAME)
  if(EXISTS ${case_dir}/issue)
    file(STRINGS ${case_dir}/issue issue LIMIT_COUNT 1)
    string(STRIP "${issue}" issue)
    if(NOT TARGET kalvor_e2e_${issue})
      message(WARNING "e2e case shell/${case}: no fixture issue ${issue}; the case is left out")
      continue()
    endif()
    set(program $<TARGET_FILE:kalvor_e2e_${issue}>)
    get_target_property(archive kalvor_e2e_${issue}_archive KALVOR_ARCHIVE)
  elseif(KALVOR_ISSUE)
    # These cases know the pages of the sample issue.
    continue()
  else()
    set(program $<TARGET_FILE:kalvor02>)
    set(archive ${KALVOR_E2E_ARCHIVE})
  endif()
  add_test(NAME e2e_shell_${case}
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/run.sh ${program} ${archive} $<TARGET_FILE:kalvor_shotcheck>
            ${case_dir} ${CMAKE_CURRENT_BINARY_DIR}/shell/${case})
endforeach()
