/*
 * Reduces one or more true-colour pictures to a shared set of palette entries. Quantize counts the
 * colours of all the pictures together and keeps them as they are if they fit the range; otherwise
 * MedianCut splits them into boxes whose means become the palette. MapToPalette then turns pixels
 * into indices, with Nearest searching the allowed entries. The histogram's keys are sorted before
 * use, so the hash map's order does not affect the palette.
 */
#include "quantize.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace {

uint32_t Key(Rgb c) { return uint32_t(c.R) << 16 | uint32_t(c.G) << 8 | c.B; }
Rgb FromKey(uint32_t k) { return {uint8_t(k >> 16), uint8_t(k >> 8), uint8_t(k)}; }

struct Weighted {
  std::array<int, 3> C;
  int64_t Count;
};

struct Box {
  std::vector<Weighted> Colours;
  double Error = 0;  // weighted squared spread, what a split would reduce
  int Axis = 0;
};

// Per channel the spread is the sum of squares minus the squared sum over n: values 0 and 10, seen
// once each, give 100 - 100 / 2 = 50. The widest channel becomes the axis to split. The box must
// not be empty, since n is a divisor.
void Measure(Box& box) {
  double sum[3] = {0, 0, 0}, sq[3] = {0, 0, 0}, n = 0;
  for (const Weighted& w : box.Colours) {
    for (int a = 0; a < 3; ++a) {
      sum[a] += double(w.C[a]) * double(w.Count);
      sq[a] += double(w.C[a]) * double(w.C[a]) * double(w.Count);
    }
    n += double(w.Count);
  }
  box.Error = 0;
  double best = -1;
  for (int a = 0; a < 3; ++a) {
    const double var = sq[a] - sum[a] * sum[a] / n;
    box.Error += var;
    if (var > best) {
      best = var;
      box.Axis = a;
    }
  }
  // Rounding could leave a tiny positive spread for a single colour, and MedianCut would then pick
  // a box it cannot split.
  if (box.Colours.size() < 2) box.Error = 0;
}

Rgb Mean(const Box& box) {
  double sum[3] = {0, 0, 0}, n = 0;
  for (const Weighted& w : box.Colours) {
    for (int a = 0; a < 3; ++a) sum[a] += double(w.C[a]) * double(w.Count);
    n += double(w.Count);
  }
  auto ch = [&](int a) { return uint8_t(std::clamp(int(sum[a] / n + 0.5), 0, 255)); };
  return {ch(0), ch(1), ch(2)};
}

std::vector<Rgb> MedianCut(std::vector<Weighted> colours, int count) {
  std::vector<Box> boxes(1);
  boxes[0].Colours = std::move(colours);
  Measure(boxes[0]);
  while (int(boxes.size()) < count) {
    auto worst = std::max_element(boxes.begin(), boxes.end(),
                                  [](const Box& a, const Box& b) { return a.Error < b.Error; });
    if (worst->Error <= 0) break;
    Box& box = *worst;
    const int axis = box.Axis;
    // Ties on the axis fall back to the whole colour, so the order is fixed although std::sort is
    // not stable.
    std::sort(box.Colours.begin(), box.Colours.end(), [axis](const Weighted& a, const Weighted& b) {
      if (a.C[axis] != b.C[axis]) return a.C[axis] < b.C[axis];
      return a.C < b.C;
    });
    int64_t total = 0;
    for (const Weighted& w : box.Colours) total += w.Count;
    int64_t half = 0;
    size_t cut = 0;
    // Splits near half the pixels, not half the colours, and leaves both sides non-empty. Counts
    // 2, 2, 2, 2 cut after the second; counts 5, 1, 1, 1 take nothing in the loop, so the cut is
    // forced to 1.
    while (cut < box.Colours.size() - 1 && half + box.Colours[cut].Count <= total / 2)
      half += box.Colours[cut++].Count;
    if (cut == 0) cut = 1;
    Box upper;
    upper.Colours.assign(box.Colours.begin() + long(cut), box.Colours.end());
    box.Colours.resize(cut);
    Measure(box);
    Measure(upper);
    // This may move the vector's storage, so the reference box must not be used after it.
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgb> result;
  for (const Box& b : boxes) result.push_back(Mean(b));
  return result;
}

int Distance(const Rgb& a, int r, int g, int b) {
  const int dr = a.R - r, dg = a.G - g, db = a.B - b;
  // Green weighs most and blue least, roughly as the eye sees differences.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Keeps references, so the palette and the list must outlive it, and the palette must not change
// once results are cached. The list must hold at least one entry; on equal distance the earlier
// one wins.
class Nearest {
 public:
  Nearest(const Palette& palette, const std::vector<int>& allowed) : palette_(palette), allowed_(allowed) {}
  uint8_t Find(int r, int g, int b) {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    const uint32_t key = uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    int best = allowed_.front(), bestDist = 1 << 30;
    for (int i : allowed_) {
      const int d = Distance(palette_[size_t(i)], r, g, b);
      if (d < bestDist) {
        bestDist = d;
        best = i;
      }
    }
    cache_.emplace(key, uint8_t(best));
    return uint8_t(best);
  }

 private:
  const Palette& palette_;
  const std::vector<int>& allowed_;
  std::unordered_map<uint32_t, uint8_t> cache_;
};

}  // namespace

IndexedImage MapToPalette(const RgbImage& image, const Palette& palette, const std::vector<int>& allowed,
                          bool dither) {
  Nearest nearest(palette, allowed);
  IndexedImage out(image.Width, image.Height);
  if (!dither) {
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
      const Rgb c = image.Pixels[i];
      out.Pixels[i] = nearest.Find(c.R, c.G, c.B);
    }
    return out;
  }
  // Floyd-Steinberg error diffusion, in integer sixteenths so that every run gives the same bytes.
  std::vector<std::array<int, 3>> err(size_t(image.Width + 2) * 2, {0, 0, 0});
  // Two rows of errors take turns, with a spare cell at each end. Pixel x sits in cell x + 1, so
  // for width 4 the writes reach cells 0 to 5 and need no edge tests.
  auto row = [&](int y) { return &err[size_t((y & 1) * (image.Width + 2))]; };
  for (int y = 0; y < image.Height; ++y) {
    auto* cur = row(y);
    auto* next = row(y + 1);
    // This buffer still holds the errors of an earlier row.
    std::fill(next, next + image.Width + 2, std::array<int, 3>{0, 0, 0});
    for (int x = 0; x < image.Width; ++x) {
      const Rgb c = image.At(x, y);
      const int want[3] = {c.R + cur[x + 1][0] / 16, c.G + cur[x + 1][1] / 16, c.B + cur[x + 1][2] / 16};
      const uint8_t idx = nearest.Find(want[0], want[1], want[2]);
      out.At(x, y) = idx;
      const Rgb got = palette[idx];
      // Measured from the clamped value, so an excess that no colour could show is not passed on
      // and piled up.
      const int e[3] = {std::clamp(want[0], 0, 255) - got.R, std::clamp(want[1], 0, 255) - got.G,
                        std::clamp(want[2], 0, 255) - got.B};
      // The shares 7, 3, 5 and 1 add up to 16: an error of 16 passes on 112, 48, 80 and 16, which
      // the division turns into 7, 3, 5 and 1.
      for (int a = 0; a < 3; ++a) {
        cur[x + 2][a] += e[a] * 7;
        next[x][a] += e[a] * 3;
        next[x + 1][a] += e[a] * 5;
        next[x + 2][a] += e[a];
      }
    }
  }
  return out;
}

QuantizeResult Quantize(const std::vector<const RgbImage*>& images, const PaletteRange& range, bool dither) {
  QuantizeResult result;
  std::unordered_map<uint32_t, int64_t> histogram;
  for (const RgbImage* img : images)
    for (const Rgb& c : img->Pixels) ++histogram[Key(c)];
  // A fixed colour already has its entry, so dropping it from the histogram saves a place in the
  // range.
  for (const auto& [index, colour] : range.Fixed) {
    result.Colours[size_t(index)] = colour;
    histogram.erase(Key(colour));
  }
  std::vector<uint32_t> keys;
  for (const auto& [k, n] : histogram) keys.push_back(k);
  std::sort(keys.begin(), keys.end());

  std::vector<Rgb> chosen;
  if (int(keys.size()) <= range.Count) {
    for (uint32_t k : keys) chosen.push_back(FromKey(k));
  } else {
    std::vector<Weighted> colours;
    for (uint32_t k : keys) {
      const Rgb c = FromKey(k);
      colours.push_back({{c.R, c.G, c.B}, histogram[k]});
    }
    chosen = MedianCut(std::move(colours), range.Count);
  }
  // Orders the entries from dark to light, with the key settling equal brightness.
  std::sort(chosen.begin(), chosen.end(), [](Rgb a, Rgb b) {
    const int la = 3 * a.R + 6 * a.G + a.B, lb = 3 * b.R + 6 * b.G + b.B;
    return la != lb ? la < lb : Key(a) < Key(b);
  });

  std::vector<int> allowed;
  for (const auto& [index, colour] : range.Fixed) allowed.push_back(index);
  for (size_t i = 0; i < chosen.size(); ++i) {
    // First plus the number of chosen colours must not exceed 256.
    result.Colours[size_t(range.First) + i] = chosen[i];
    allowed.push_back(range.First + int(i));
  }
  // Every colour then has an entry of its own, so there is no error to spread.
  const bool exact = int(keys.size()) <= range.Count;
  for (const RgbImage* img : images)
    result.Images.push_back(MapToPalette(*img, result.Colours, allowed, dither && !exact));
  return result;
}
