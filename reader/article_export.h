// Writing a text to a plain file: the impressum first, then the body
// without its markup; then every picture the text shows, as PCX files.
#pragma once

#include <string_view>

void ArticleExport(std::string_view name);
