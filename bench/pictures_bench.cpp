// Decoding PCX pictures from the archive into the 640x480 screen: the
// full-screen picture shown between screens, and a picture placed on a page
// with its palette.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_texts.h"
#include "graphics/pictures.h"
#include "pcx_writer.h"
#include "platform/pc/machine.h"
#include "screen_fixture.h"

namespace {

// A picture like a scanned illustration: stretches of one colour (sky, flat
// areas) between stretches of noisy pixels, some of them above C0h, which the
// encoder must write as one-byte runs.
PcxImage MixedImage(uint16_t width, uint16_t height, uint32_t runPercent) {
  // The generator starts from its fixed state on each call, so the same arguments give the same
  // picture on every run.
  BenchRandom random;
  PcxImage image;
  image.width = width;
  image.height = height;
  image.palette = DistinctPalette();
  image.pixels.reserve(size_t{width} * height);
  for (uint16_t y = 0; y < height; ++y) {
    // Both kinds of stretch are cut to the room left in the row, so each row gets exactly width
    // pixels. With 150 of 160 pixels filled, a drawn length of 40 becomes 10.
    size_t rowEnd = image.pixels.size() + width;
    while (image.pixels.size() < rowEnd) {
      size_t room = rowEnd - image.pixels.size();
      // The percentage is the chance per stretch, not the share of pixels. Runs are 8 to 63 pixels
      // long and noisy stretches 4 to 27, so at 30 percent about half of the pixels lie in runs.
      if (random.Below(100) < runPercent) {
        size_t length = std::min<size_t>(room, 8 + random.Below(56));
        uint8_t colour = static_cast<uint8_t>(random.Below(256));
        image.pixels.insert(image.pixels.end(), length, colour);
      } else {
        size_t length = std::min<size_t>(room, 4 + random.Below(24));
        // Values go from 0 to CFh, so 16 of the 208 possible ones, about one in 13, are C0h or
        // above.
        for (size_t k = 0; k < length; ++k) image.pixels.push_back(static_cast<uint8_t>(random.Below(0xD0)));
      }
    }
  }
  return image;
}

struct PictureFiles {
  PcxImage fullScreenImage;
  PcxImage pageImage;
  std::string fullScreen;
  std::string page;
};

const PictureFiles& Files() {
  // Built on the first call and kept, so the pictures are generated and encoded once for the
  // benchmarks that share them. The unencoded images stay beside the files because OnScreen
  // compares against them.
  static const PictureFiles files = [] {
    PictureFiles made{MixedImage(640, 480, 30), MixedImage(160, 112, 30), {}, {}};
    made.fullScreen = EncodePcx(made.fullScreenImage);
    made.page = EncodePcx(made.pageImage);
    return made;
  }();
  return files;
}

// Whether the picture's pixels stand on the screen with their top-left at (x, y).
bool OnScreen(const PcxImage& image, uint32_t x, uint32_t y) {
  for (uint32_t row = 0; row < image.height; ++row) {
    // The screen is one byte per pixel with 640 bytes to a row, while the picture's rows follow
    // each other at its own width, so the two sides step differently.
    const uint8_t* screen = pc::VideoMemory() + (y + row) * 640 + x;
    if (!std::equal(screen, screen + image.width, image.pixels.begin() + row * image.width)) return false;
  }
  return true;
}

void StartPictures() { StartScreenFixture({{"INTRO.PCX", Files().fullScreen}, {"OLDAL.PCX", Files().page}}); }

void BM_ShowFullScreenPicture(benchmark::State& state) {
  StartPictures();
  for (auto _ : state) {
    ShowFullScreenPicture("INTRO.PCX");
    benchmark::DoNotOptimize(pc::VideoMemory()[640 * 479 + 639]);
    benchmark::ClobberMemory();
  }
  // Checked once after the timed loop, so the comparison costs nothing in the figures.
  if (!OnScreen(Files().fullScreenImage, 0, 0)) state.SkipWithError("the screen does not show the picture");
  const auto bytes = static_cast<int64_t>(Files().fullScreen.size());
  // The rate counts encoded file bytes. Decoded pixels have their own counter below.
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["pixels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 640 * 480, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowFullScreenPicture)->Unit(benchmark::kMillisecond);

void BM_ShowPictureAtWithPalette(benchmark::State& state) {
  StartPictures();
  for (auto _ : state) {
    ShowPictureAt("OLDAL.PCX", 240, 180, true);
    // This is the picture's bottom-right pixel: x is 240 + 160 - 1 = 399 and y is 180 + 112 - 1 =
    // 291. Change it together with the position or the picture size.
    benchmark::DoNotOptimize(pc::VideoMemory()[640 * 291 + 399]);
    benchmark::ClobberMemory();
  }
  if (!OnScreen(Files().pageImage, 240, 180)) state.SkipWithError("the screen does not show the picture");
  const auto bytes = static_cast<int64_t>(Files().page.size());
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ShowPictureAtWithPalette)->Unit(benchmark::kMicrosecond);

// The sample issue's own pictures, as the packer stores them.
std::string SamplePicture(const std::string& name) {
  std::ifstream in(std::string(KALVOR_SAMPLE_ISSUE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_ShowSamplePicture(benchmark::State& state, const std::string& name) {
  const std::string file = SamplePicture(name);
  // A file that cannot be opened reads as an empty string and ends here. The limit also keeps the
  // palette pointer below, 768 bytes before the end, inside the data.
  if (file.size() < 1024) {
    state.SkipWithError("the sample issue folder is not built (target kalvor_sample_issue)");
    return;
  }
  StartScreenFixture({{name, file}});
  for (auto _ : state) {
    ShowFullScreenPicture(name);
    benchmark::DoNotOptimize(pc::VideoMemory()[640 * 479 + 639]);
    benchmark::ClobberMemory();
  }
  // The whole palette came from the file, and the picture is not one colour.
  const auto* palette = reinterpret_cast<const uint8_t*>(file.data() + file.size() - 768);
  bool paletteLoaded = true;
  // Only the green part of each colour is compared. The file holds 8-bit values and the DAC 6-bit
  // ones, so a file value of 255 must appear as 63.
  for (int k = 0; k < 256; ++k)
    paletteLoaded = paletteLoaded && pc::DacPalette()[k][1] == palette[3 * k + 1] >> 2;
  const uint8_t* screen = pc::VideoMemory();
  if (!paletteLoaded || std::all_of(screen, screen + 640 * 480, [&](uint8_t v) { return v == screen[0]; })) {
    state.SkipWithError("the picture was not shown");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK_CAPTURE(BM_ShowSamplePicture, INTRO, std::string("INTRO.PCX"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ShowSamplePicture, MENUKEP, std::string("MENUKEP.PCX"))->Unit(benchmark::kMicrosecond);

// The floor for the picture: a plain C decoder of the same file's runs into
// a flat 640x480 buffer, a byte at a time, with no bank windows, no palette
// and no checks beyond the buffer's end.
void PlainRleDecode(const uint8_t* in, const uint8_t* end, uint8_t* out, size_t size) {
  size_t at = 0;
  while (in < end && at < size) {
    uint8_t b = *in++;
    size_t count = 1;
    if ((b & 0xC0) == 0xC0) {
      count = b & 0x3F;
      b = in < end ? *in++ : 0;
    }
    for (; count > 0 && at < size; --count) out[at++] = b;
  }
}

void BM_PlainRleDecode(benchmark::State& state, const std::string& name) {
  const std::string file = SamplePicture(name);
  if (file.size() < 1024) {
    state.SkipWithError("the sample issue folder is not built (target kalvor_sample_issue)");
    return;
  }
  std::vector<uint8_t> picture(640 * 480);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  for (auto _ : state) {
    PlainRleDecode(bytes + 128, bytes + file.size() - 769, picture.data(), picture.size());
    benchmark::DoNotOptimize(picture.data());
    benchmark::ClobberMemory();
  }
  if (std::all_of(picture.begin(), picture.end(), [&](uint8_t v) { return v == picture[0]; })) {
    state.SkipWithError("nothing was decoded");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(file.size()));
}
BENCHMARK_CAPTURE(BM_PlainRleDecode, INTRO, std::string("INTRO.PCX"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainRleDecode, MENUKEP, std::string("MENUKEP.PCX"))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
