/*
 * Wraps the text conversion in file handling. ConvertSourceFile loads the manifest, the picture
 * sizes and the source, and turns a failed read into a refused Conversion, so WriteConversion can
 * take either outcome and either replace the output or remove it.
 */
#include "tools/textconv/convert_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/textconv/catalogue.h"

namespace textconv {
namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

Conversion Refused(std::string error) {
  Conversion refused;
  refused.error = std::move(error);
  return refused;
}

void RemoveOutput(const std::string& output) {
  std::error_code ignored;
  // The error code form does not throw, and a file that is not there is no problem here.
  std::filesystem::remove(output, ignored);
  std::filesystem::remove(output + ".part", ignored);
}

}  // namespace

Conversion ConvertSourceFile(const std::string& source_path, const std::string& manifest_path,
                             const std::string& folder) {
  std::string manifest_text, source;
  if (!ReadFile(manifest_path, manifest_text)) return Refused(manifest_path + ":0: cannot read the manifest");
  if (!ReadFile(source_path, source)) return Refused(source_path + ":0: cannot read the text");
  Catalogue catalogue;
  std::string error;
  if (!ParseManifest(manifest_path, manifest_text, catalogue, error)) return Refused(error);
  // Has to follow ParseManifest, since it looks up files for the rows already in the catalogue.
  LoadPictureSizes(folder, catalogue);
  return ConvertText(source_path, source, catalogue);
}

bool WriteConversion(const Conversion& conversion, const std::string& output, std::string& error) {
  if (!conversion.ok) {
    RemoveOutput(output);
    error = conversion.error;
    return false;
  }
  const std::string partial = output + ".part";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(conversion.bytes.data(), static_cast<std::streamsize>(conversion.bytes.size()));
    // Flushing brings out write errors still hidden by buffering. A failed open ends here too,
    // because the stream stays in its failed state.
    if (!out.flush()) {
      RemoveOutput(output);
      error = output + ":0: cannot write the converted text";
      return false;
    }
  }
  std::error_code failed;
  std::filesystem::rename(partial, output, failed);
  if (failed) {
    RemoveOutput(output);
    error = output + ":0: cannot write the converted text";
    return false;
  }
  return true;
}

}  // namespace textconv
