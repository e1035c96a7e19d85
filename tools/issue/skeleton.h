// The files of a new issue: its manifest and the readable sources of its
// texts, each a file name and its content.
#pragma once

#include <string>
#include <vector>

struct SkeletonFile {
  std::string path;  // relative to the issue folder
  std::string content;
};

std::vector<SkeletonFile> SkeletonSources();

// The article's picture, placed and linked by the skeleton's article.
constexpr const char* SkeletonPictureName = "KEP1.PCX";
constexpr int SkeletonPictureWidth = 128;
constexpr int SkeletonPictureHeight = 64;
