# The issue's pictures, painted by kalvor_picgen, and the manifest that lists every entry.
add_custom_command(OUTPUT ${KALVOR_SAMPLE_ISSUE_DIR}/pictures.stamp
  COMMAND kalvor_picgen ${KALVOR_SAMPLE_ISSUE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${KALVOR_SAMPLE_ISSUE_DIR}/pictures.stamp
  DEPENDS kalvor_picgen
  COMMENT "Painting the pictures of the sample issue"
  VERBATIM)
list(APPEND KALVOR_SAMPLE_ISSUE_STAMPS ${KALVOR_SAMPLE_ISSUE_DIR}/pictures.stamp)

add_custom_command(OUTPUT ${KALVOR_SAMPLE_ISSUE_DIR}/manifest.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/manifest.txt ${KALVOR_SAMPLE_ISSUE_DIR}/manifest.txt
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/manifest.txt
  COMMENT "Copying the manifest of the sample issue"
  VERBATIM)
list(APPEND KALVOR_SAMPLE_ISSUE_STAMPS ${KALVOR_SAMPLE_ISSUE_DIR}/manifest.txt)

# docs/pictures.png, the contact sheet of the built pictures; made on request only.
add_custom_target(kalvor_contact_sheet
  COMMAND kalvor_contactsheet ${CMAKE_SOURCE_DIR}/docs/pictures.png ${KALVOR_SAMPLE_ISSUE_DIR}
  DEPENDS kalvor_contactsheet ${KALVOR_SAMPLE_ISSUE_DIR}/pictures.stamp
  COMMENT "Writing docs/pictures.png"
  VERBATIM)
