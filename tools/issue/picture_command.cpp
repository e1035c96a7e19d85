// kalvor02-issue picture IN.png OUT.PCX --page|--screen|--view [--dither]
//                                       [--palette-of=PCX]
#include <cstdio>
#include <filesystem>
#include <string>

#include "commands.h"
#include "files.h"
#include "pcx_reader.h"
#include "pcx_writer.h"
#include "picture_kinds.h"
#include "png_read.h"
#include "quantize.h"
#include "tools/pack/manifest.h"

namespace {

// kindGiven is kept apart from kind because the default, Page, is also a valid choice and could
// not show that the option was left out.
struct PictureOptions {
  std::string input;
  std::string output;
  PictureKind kind = PictureKind::Page;
  bool kindGiven = false;
  bool dither = false;
  std::string paletteOf;
};

// Options and file names may come in any order; the first plain word is the input and the second
// the output. False makes RunPicture show the help.
bool ParsePictureOptions(const Words& words, PictureOptions& options) {
  int positional = 0;
  for (const std::string& word : words) {
    // Left unset here; it is read only after KindOfOption has returned true and filled it.
    PictureKind kind;
    if (KindOfOption(word, kind)) {
      // A second kind is refused even when it repeats the first.
      if (options.kindGiven) return false;
      options.kind = kind;
      options.kindGiven = true;
    } else if (word == "--dither") {
      options.dither = true;
    } else if (word.starts_with("--palette-of=")) {
      // 13 is the length of "--palette-of=". With nothing after the equals sign paletteOf stays
      // empty, which RunPicture treats as no option at all.
      options.paletteOf = word.substr(13);
    } else if (!word.starts_with("--") && positional < 2) {
      (positional++ == 0 ? options.input : options.output) = word;
    } else {
      return false;
    }
  }
  return positional == 2 && options.kindGiven;
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Empty when the program can show a picture of this size as the kind.
std::string SizeProblem(const KindRules& rules, int width, int height, bool fixedPalette) {
  const std::string largest = SizeText(rules.maxWidth, rules.maxHeight);
  // The exact size is waived when the palette is taken from another picture, so smaller pictures
  // can be made in the frame's colours. A 320x200 --screen picture is refused here on its own, but
  // with --palette-of it only has to pass the largest-size test below.
  if (rules.exactSize && !fixedPalette && (width != rules.maxWidth || height != rules.maxHeight)) {
    return "is " + SizeText(width, height) + ", but " + std::string(rules.what) +
           " covers the screen: make it " + largest + " (for example: convert IN.png -resize " + largest +
           "! OUT.png)";
  }
  // Each side is tested by itself: a page picture of 624x289 fails on its height alone, the limit
  // being 624x288.
  if (width > rules.maxWidth || height > rules.maxHeight) {
    std::string room = rules.kind == PictureKind::Page ? " (the text area)" : " (the screen)";
    return "is " + SizeText(width, height) + ", larger than " + std::string(rules.what) +
           " can be: at most " + largest + room + "; scale it down (for example: convert IN.png -resize " +
           largest + " OUT.png)";
  }
  return "";
}

// These ranges must name the same entries as EntryAllowed in picture_kinds.cpp, which governs the
// --palette-of path; changing one without the other would let the two paths use different entries.
PaletteRange RangeOf(PictureKind kind) {
  PaletteRange range;
  switch (kind) {
    case PictureKind::Page:
      range.First = 1;
      range.Count = 146;
      break;
    case PictureKind::Screen:
      // 99 entries from 157 end at 255. Entry 0 lies outside that run, so it is added as a fixed
      // black.
      range.First = 157;
      range.Count = 99;
      range.Fixed = {{TextBackgroundEntry, Rgb{0, 0, 0}}};
      break;
    case PictureKind::View:
      range.First = 0;
      range.Count = 256;
      break;
  }
  return range;
}

// A file that cannot be read and one that does not decode give the same message; palette is
// changed only on success.
bool PaletteOfFile(const std::string& path, Palette& palette, std::string& error) {
  std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(path);
  std::optional<DecodedPcx> pcx = bytes ? DecodePcx(*bytes) : std::nullopt;
  if (!pcx) {
    error = path + ": not a PCX picture whose palette could be taken (--palette-of names a PCX file)";
    return false;
  }
  // The decoded palette is one flat run of red, green and blue bytes, so entry 2 is taken from
  // bytes 6, 7 and 8.
  for (size_t k = 0; k < 256; ++k)
    palette[k] = {pcx->Palette[3 * k], pcx->Palette[3 * k + 1], pcx->Palette[3 * k + 2]};
  return true;
}

}  // namespace

// Returns 2 for a bad command line and 1 for any refused or failed file. The output is written
// only after the size check, decoding and colour mapping have all succeeded.
int RunPicture(const Words& words) {
  PictureOptions options;
  if (!ParsePictureOptions(words, options)) {
    std::fputs(HelpOf("picture").c_str(), stderr);
    return 2;
  }
  const KindRules& rules = RulesOf(options.kind);
  // The size is checked before the pixels are read, so a huge file is refused at once.
  int width = 0, height = 0;
  RgbImage image;
  std::string error;
  if (!ReadPngSize(options.input, width, height, error)) {
    std::fprintf(stderr, "%s: %s (picture reads PNG files)\n", options.input.c_str(), error.c_str());
    return 1;
  }
  std::string problem = SizeProblem(rules, width, height, !options.paletteOf.empty());
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", options.input.c_str(), problem.c_str());
    return 1;
  }
  if (!ReadPngAsRgb(options.input, image, error)) {
    std::fprintf(stderr, "%s: %s (picture reads PNG files)\n", options.input.c_str(), error.c_str());
    return 1;
  }

  Palette palette{};
  IndexedImage indexed;
  // Without --palette-of the colours are chosen from the picture itself. With it the pixels are
  // matched to the given colours, using only the entries the kind may use, while the whole given
  // palette is still written to the output.
  if (options.paletteOf.empty()) {
    QuantizeResult result = Quantize({&image}, RangeOf(options.kind), options.dither);
    palette = result.Colours;
    indexed = std::move(result.Images[0]);
  } else {
    if (!PaletteOfFile(options.paletteOf, palette, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    indexed = MapToPalette(image, palette, AllowedEntries(options.kind), options.dither);
  }
  std::vector<uint8_t> file = EncodePcx(indexed, palette);
  if (!WriteWholeFile(options.output, std::string(file.begin(), file.end()), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %s %s, palette entries %s\n", options.output.c_str(), std::string(rules.what).c_str(),
              SizeText(image.Width, image.Height).c_str(), std::string(rules.entries).c_str());
  const std::string name = std::filesystem::path(options.output).filename().string();
  // The file is already written and the exit status stays 0; an output named foto.pcx, for
  // example, only brings this note.
  if (!pack::IsEntryName(name)) {
    std::printf("note: the manifest can only name it as an upper-case 8.3 name such as FOTO.PCX\n");
  }
  return 0;
}
