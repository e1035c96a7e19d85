# Makes the issue of the shell's end-to-end cases: the sample issue with a
# main menu of its own, an article for the page and link cases, an entry that
# a link copies out, and a closing text. The new rows come first, so that the
# closing text lies within the rows where the program looks for it.
#   cmake -DSAMPLE=DIR -DOUT=DIR -DSOURCES=DIR -DTEXTCONV=EXE -P make_fixture_issue.cmake
file(MAKE_DIRECTORY ${OUT})
file(GLOB sample_entries ${SAMPLE}/*.PCX ${SAMPLE}/*.TXT)
file(COPY ${sample_entries} DESTINATION ${OUT})
file(COPY ${SOURCES}/JEGYZET.DOC DESTINATION ${OUT})
file(READ ${SAMPLE}/manifest.txt sample_manifest)
set(manifest "KILEP.TXT\nCIKK.TXT\nJEGYZET.DOC\n${sample_manifest}")
set(current "")
if(EXISTS ${OUT}/manifest.txt)
  file(READ ${OUT}/manifest.txt current)
endif()
if(NOT current STREQUAL manifest)
  file(WRITE ${OUT}/manifest.txt "${manifest}")
endif()
foreach(name FOMENU CIKK KILEP)
  execute_process(COMMAND ${TEXTCONV} ${SOURCES}/${name}.txt ${OUT}/${name}.TXT ${OUT}/manifest.txt ${OUT}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fixture text ${name}.txt was refused")
  endif()
endforeach()
