# kalvor_add_issue_program(TARGET ISSUE_DIR OUTPUT_DIR [DEPENDS_TARGET])
# Packs the issue folder into OUTPUT_DIR/kalvor02.DAT and builds the program
# TARGET in OUTPUT_DIR with the matching compiled-in directory.
# (Filled in together with the packer.)
