# The issue's texts: every issue/texts/NAME.txt becomes the entry NAME.TXT of
# the issue folder, converted after the pictures (the converter reads their
# sizes from the built files).
file(GLOB KALVOR_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/texts/*.txt)
# The pictures part paints the pictures and copies the manifest into the
# issue folder; without it the texts check against the source manifest.
set(KALVOR_TEXT_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/manifest.txt)
set(KALVOR_TEXT_PICTURES "")
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/pictures.cmake)
  set(KALVOR_TEXT_MANIFEST ${KALVOR_SAMPLE_ISSUE_DIR}/manifest.txt)
  set(KALVOR_TEXT_PICTURES ${KALVOR_SAMPLE_ISSUE_DIR}/pictures.stamp)
endif()

set(KALVOR_TEXT_OUTPUTS "")
foreach(src ${KALVOR_TEXT_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  set(out ${KALVOR_SAMPLE_ISSUE_DIR}/${name}.TXT)
  add_custom_command(OUTPUT ${out}
    COMMAND kalvor_textconv ${src} ${out} ${KALVOR_TEXT_MANIFEST} ${KALVOR_SAMPLE_ISSUE_DIR}
    DEPENDS kalvor_textconv ${src} ${KALVOR_TEXT_MANIFEST} ${KALVOR_TEXT_PICTURES}
    COMMENT "Converting text ${name}.TXT"
    VERBATIM)
  list(APPEND KALVOR_TEXT_OUTPUTS ${out})
endforeach()

add_custom_command(OUTPUT ${KALVOR_SAMPLE_ISSUE_DIR}/texts.stamp
  COMMAND ${CMAKE_COMMAND} -E touch ${KALVOR_SAMPLE_ISSUE_DIR}/texts.stamp
  DEPENDS ${KALVOR_TEXT_OUTPUTS}
  VERBATIM)
list(APPEND KALVOR_SAMPLE_ISSUE_STAMPS ${KALVOR_SAMPLE_ISSUE_DIR}/texts.stamp)
