// kalvor_textconv SOURCE OUTPUT MANIFEST PICTURE_FOLDER
// Converts one readable issue text into the bytes of its entry. On a refusal
// it prints "FILE:LINE: reason", leaves no output file behind and exits with 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/textconv/catalogue.h"
#include "tools/textconv/convert.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

int Refuse(const std::string& output, const std::string& message) {
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  std::filesystem::remove(output + ".part", ignored);
  std::cerr << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: kalvor_textconv SOURCE OUTPUT MANIFEST PICTURE_FOLDER\n";
    return 1;
  }
  const std::string source_path = argv[1], output = argv[2], manifest_path = argv[3], folder = argv[4];

  std::string manifest_text, source;
  if (!ReadFile(manifest_path, manifest_text))
    return Refuse(output, manifest_path + ":0: cannot read the manifest");
  if (!ReadFile(source_path, source)) return Refuse(output, source_path + ":0: cannot read the text");

  textconv::Catalogue catalogue;
  std::string error;
  if (!textconv::ParseManifest(manifest_path, manifest_text, catalogue, error)) return Refuse(output, error);
  textconv::LoadPictureSizes(folder, catalogue);

  textconv::Conversion result = textconv::ConvertText(source_path, source, catalogue);
  if (!result.ok) return Refuse(output, result.error);

  // Written beside the target and renamed, so a broken run never leaves half a text.
  const std::string partial = output + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    if (!out.flush()) return Refuse(output, output + ":0: cannot write the converted text");
  }
  std::error_code failed;
  std::filesystem::rename(partial, output, failed);
  if (failed) return Refuse(output, output + ":0: cannot write the converted text");
  return 0;
}
