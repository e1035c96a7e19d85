// kalvor_icon PICTURE.PCX X Y SIDE OUTDIR SOURCE.cpp [WEBDIR]: the square of
// SIDE pixels at X, Y of the picture as OUTDIR/NxN/apps/kalvor02.png for each
// size of the icon theme, as SOURCE.cpp, the window's icon in the program,
// and as WEBDIR/icon-N.png in the sizes a web app's manifest names.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "icon_image.h"
#include "rgb_png.h"

namespace {

constexpr int ThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int WindowIconSize = 64;
constexpr int WebAppSizes[] = {192, 512};

bool WritePng(const std::string& path, const DecodedPcx& picture, const IconCut& cut, int size) {
  std::string error;
  if (WriteRgbPng(path, size, size, ResampleIcon(picture, cut, size).data(), error)) return true;
  std::fprintf(stderr, "kalvor_icon: %s\n", error.c_str());
  return false;
}

bool WriteSource(const std::string& path, const std::vector<uint8_t>& rgb) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary);
    out << "// Made by kalvor_icon from a picture of the issue.\n"
           "#include \"platform/host/program_icon.h\"\n\n"
           "const int ProgramIconSize = "
        << WindowIconSize << ";\nconst unsigned char ProgramIconRgb[] = {";
    for (size_t i = 0; i < rgb.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << int(rgb[i]) << ",";
    out << "\n};\n";
    if (!out) return false;
  }
  // An unchanged icon leaves the source alone, so nothing is compiled again.
  std::ifstream before(path), after(temporary);
  const std::string old((std::istreambuf_iterator<char>(before)), {});
  const std::string now((std::istreambuf_iterator<char>(after)), {});
  if (old == now) return std::filesystem::remove(temporary), true;
  std::error_code problem;
  std::filesystem::rename(temporary, path, problem);
  return !problem;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) {
    std::fprintf(stderr, "usage: kalvor_icon PICTURE.PCX X Y SIDE OUTDIR SOURCE.cpp [WEBDIR]\n");
    return 2;
  }
  const auto file = ReadWholeFile(argv[1]);
  const auto picture = file ? DecodePcx(*file) : std::nullopt;
  if (!picture) {
    std::fprintf(stderr, "kalvor_icon: cannot read the picture %s\n", argv[1]);
    return 1;
  }
  const IconCut cut{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
  if (!CutFits(*picture, cut)) {
    std::fprintf(stderr, "kalvor_icon: the square lies outside the %dx%d picture\n", picture->Width,
                 picture->Height);
    return 1;
  }
  for (int size : ThemeSizes) {
    const std::string folder =
        std::string(argv[5]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::filesystem::create_directories(folder);
    if (!WritePng(folder + "/kalvor02.png", *picture, cut, size)) return 1;
  }
  if (argc == 8) {
    std::filesystem::create_directories(argv[7]);
    for (int size : WebAppSizes) {
      if (!WritePng(std::string(argv[7]) + "/icon-" + std::to_string(size) + ".png", *picture, cut, size))
        return 1;
    }
  }
  if (!WriteSource(argv[6], ResampleIcon(*picture, cut, WindowIconSize))) {
    std::fprintf(stderr, "kalvor_icon: cannot write %s\n", argv[6]);
    return 1;
  }
  return 0;
}
