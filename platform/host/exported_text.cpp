#include "platform/host/exported_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/pc/charset.h"

namespace host {

std::string ExportedTextToUtf8(std::string_view bytes) {
  std::string lines;
  lines.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    lines.push_back(bytes[i]);
  }
  // Control bytes stay themselves: they are the text's line ends, tabs and
  // the end-of-file mark, not the symbols the screen would show for them.
  return charset::BytesToUtf8(lines, charset::Screen::Graphics, charset::Controls::Keep);
}

int ConvertFilesToUtf8(const std::vector<std::string>& paths) {
  int code = 0;
  for (const std::string& path : paths) {
    errno = 0;
    std::error_code problem;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in && std::filesystem::is_regular_file(path, problem)) content << in.rdbuf();
    if (!in || in.bad() || !std::filesystem::is_regular_file(path, problem)) {
      std::fprintf(stderr, "kalvor02: cannot read %s: %s\n", path.c_str(),
                   errno != 0 ? std::strerror(errno) : "not a file");
      code = 1;
      continue;
    }
    const std::string text = ExportedTextToUtf8(content.str());
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  std::fflush(stdout);
  return code;
}

}  // namespace host
