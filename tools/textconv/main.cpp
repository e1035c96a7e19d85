// kalvor_textconv SOURCE OUTPUT MANIFEST PICTURE_FOLDER
// Converts one readable issue text into the bytes of its entry. On a refusal
// it prints "FILE:LINE: reason", leaves no output file behind and exits with 1.
#include <iostream>
#include <string>

#include "tools/textconv/convert_file.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: kalvor_textconv SOURCE OUTPUT MANIFEST PICTURE_FOLDER\n";
    return 1;
  }
  const std::string source_path = argv[1], output = argv[2], manifest_path = argv[3], folder = argv[4];
  std::string error;
  if (!textconv::WriteConversion(textconv::ConvertSourceFile(source_path, manifest_path, folder), output,
                                 error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}
