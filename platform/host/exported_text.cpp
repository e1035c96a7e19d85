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
  // Line ends and tabs stay themselves; every other control byte (an escape,
  // a lone CR, the end-of-file mark) becomes the symbol the screen shows for
  // it, so that nothing in a text can steer the terminal it is printed on.
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= lines.size(); ++i) {
    const bool end = i == lines.size();
    const auto b = end ? 0 : static_cast<uint8_t>(lines[i]);
    if (!end && !((b < 0x20 || b == 0x7F) && b != '\t' && b != '\n')) continue;
    out += charset::BytesToUtf8(std::string_view(lines).substr(start, i - start), charset::Screen::Graphics,
                                charset::Controls::Keep);
    if (!end) out += charset::BytesToUtf8(std::string_view(lines).substr(i, 1));
    start = i + 1;
  }
  return out;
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
