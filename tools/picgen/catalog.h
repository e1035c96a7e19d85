// The article pictures of the issue: name, size, article, how they are shown, and their painter.
#pragma once

#include <vector>

#include "painters.h"

struct ArticlePicture {
  const char* Name;
  int Width;
  int Height;
  int Article;  // 1 to 14
  bool Page;    // placed inside a text page; otherwise opened alone through a link
  bool Dither;  // error diffusion when the picture has more colours than fit
  Painter Paint;
};

const std::vector<ArticlePicture>& ArticlePictures();
