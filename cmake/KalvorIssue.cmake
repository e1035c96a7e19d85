# Building the program for an issue folder (docs/issue-format.md).
include_guard(GLOBAL)
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" KALVOR_PACKED_RELOCATIONS)

# kalvor_pack_issue(TARGET ISSUE_DIR OUTPUT_DIR [DEPENDS_TARGET])
# The target TARGET packs ISSUE_DIR into OUTPUT_DIR/kalvor02.DAT and into the
# directory source that its property KALVOR_DIRECTORY_SOURCE names. The
# folder may itself be made during the build (by DEPENDS_TARGET), so its
# files are not known here: the packer names what it read in a depfile, and
# the build packs again only when one of those changed (or the folder did,
# by a file added or removed). An output is rewritten only when its content
# changes, so the program is recompiled only when the issue changed.
function(kalvor_pack_issue target issue_dir output_dir)
  set(archive ${output_dir}/kalvor02.DAT)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_directory.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND kalvor_pack --key=${KALVOR_ARCHIVE_KEY} --depfile=${stamp}.d --depfile-target=${stamp}
            ${issue_dir} ${archive} ${source}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    BYPRODUCTS ${archive} ${source}
    DEPENDS kalvor_pack
    DEPFILE ${stamp}.d
    COMMENT "Packing the issue ${issue_dir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
  if(ARGC GREATER 3 AND NOT "${ARGV3}" STREQUAL "")
    add_dependencies(${target} ${ARGV3})
  endif()
  set_target_properties(${target} PROPERTIES KALVOR_DIRECTORY_SOURCE ${source} KALVOR_ARCHIVE ${archive})
endfunction()

# kalvor_add_issue_program(TARGET ISSUE_DIR OUTPUT_DIR [DEPENDS_TARGET])
# Packs the issue folder into OUTPUT_DIR/kalvor02.DAT and builds the program
# TARGET in OUTPUT_DIR with the matching compiled-in directory.
function(kalvor_add_issue_program target issue_dir output_dir)
  set(depends "")
  if(ARGC GREATER 3)
    set(depends "${ARGV3}")
  endif()
  kalvor_pack_issue(${target}_archive ${issue_dir} ${output_dir} "${depends}")
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/main.cpp)
    message(STATUS "${target}: main.cpp is not there yet; only the archive is built")
    return()
  endif()
  get_target_property(source ${target}_archive KALVOR_DIRECTORY_SOURCE)
  add_executable(${target} ${CMAKE_SOURCE_DIR}/main.cpp ${source})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${output_dir})
  # The whole emulated PC goes into the program and is exported, for the window
  # module loaded beside it; the program itself links nothing of SDL.
  # The window's icon (objects, so that the module finds it in the program too).
  target_link_libraries(${target} PRIVATE kalvor_inspect kalvor_program_start kalvor_logic kalvor_platform kalvor_program_icon)
  target_link_options(${target} PRIVATE
    LINKER:--whole-archive $<TARGET_FILE:kalvor_platform> LINKER:--no-whole-archive)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  # The C++ runtime goes into the program too: loading and relocating the
  # shared one is a good part of a short run's start-up. It is not exported,
  # so the window module keeps to the shared runtime it was linked with.
  # The sanitizers bring their own runtime, which wants the shared one.
  if(NOT KALVOR_SANITIZE AND NOT KALVOR_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc
      LINKER:--exclude-libs,libstdc++.a:libgcc.a:libgcc_eh.a)
  endif()
  # Only the shared libraries the program calls are loaded at its start: the
  # compiler adds libm (and -ldl, now part of libc) whether used or not, and
  # each library loaded costs every run, however short.
  target_link_options(${target} PRIVATE LINKER:--as-needed)
  # A smaller program maps and relocates fewer pages at its start: the parts
  # of the C++ runtime it never calls are left out (what it exports for the
  # window module stays), and its relocations are stored packed where the
  # C library reads them so.
  target_link_options(${target} PRIVATE LINKER:--gc-sections LINKER:--gc-keep-exported)
  if(KALVOR_PACKED_RELOCATIONS)
    target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
  endif()
  add_dependencies(${target} ${target}_archive kalvor_window)
  if(NOT output_dir STREQUAL CMAKE_BINARY_DIR)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:kalvor_window> ${output_dir}/
      VERBATIM)
  endif()
endfunction()
