// Writing a text to a plain file: the impressum first, then the body
// without its markup; then every picture the text shows, as PCX files.
#pragma once

#include <cstdint>
#include <string_view>

#include "archive/entry_reader.h"

void ArticleExport(std::string_view name);
// The same file, but a failure to make or write it ends nothing: its DOS error
// (a short write as ShortWriteError) is returned, else 0. The pictures are
// written as ExportEntryOnce writes them for the batch.
uint16_t ArticleExportReporting(std::string_view name, ExportedRows& batch);
