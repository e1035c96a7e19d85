/*
 * Prints a directory table as tab-separated text, and unpacks an archive into a folder by walking
 * the same kind of table. The short overloads pass the compiled-in rows, count and key to the
 * general ones, which do the work. For each row the unpacker checks the name, reads and XORs the
 * bytes, adds a manifest line and writes the file; the manifest itself is written last. A bad row
 * sets the result to 1 and the loop goes on, so the other entries still come out.
 */
#include "inspect.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsSlot(std::string_view name) { return name == "BOOKMARK.TXT" || name == "SEARCH.TXT"; }

// A row name becomes a file name inside the target folder, never a path.
bool SafeFileName(std::string_view name) {
  // These two hold no separator, so the loop below would let them through, yet they name folders.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

// The entry's plain bytes, or false when the file ends before the entry does.
bool ReadEntry(std::ifstream& archive, const DirEntry& row, uint8_t key, std::string& bytes) {
  // A Size of zero or less gives an empty buffer, which counts as whole once the seek succeeds.
  bytes.assign(row.Size > 0 ? static_cast<size_t>(row.Size) : 0, '\0');
  // A short read or failed seek on an earlier row leaves the stream failed; without this, the
  // later rows would fail too.
  archive.clear();
  archive.seekg(row.Offset);
  if (!archive) return false;
  archive.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Seeking past the end can succeed, so the byte count is what shows a cut entry.
  if (archive.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
  // XOR undoes itself: with key 0x5A, a stored 0x1B becomes 0x41.
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return true;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

void ListDirectory(std::FILE* out) { ListDirectory(out, BuiltInDirectory, BuiltInRowCount); }

int UnpackArchive(const char* dir, const char* titleUtf8) {
  return UnpackArchive(ArchiveFileName, dir, BuiltInDirectory, BuiltInRowCount, ArchiveKey, titleUtf8);
}

void ListDirectory(std::FILE* out, const DirEntry* rows, uint16_t rowCount) {
  for (uint16_t i = 0; i < rowCount; ++i) {
    const DirEntry& row = rows[i];
    // The copy supplies the terminating null that %s needs and a string_view does not promise.
    std::string name(row.Name.view());
    std::fprintf(out, "%u\t%s\t%ld\t%ld\t%u\n", static_cast<unsigned>(i + 1), name.c_str(),
                 static_cast<long>(row.Offset), static_cast<long>(row.Size),
                 static_cast<unsigned>(row.Pages));
  }
}

int UnpackArchive(const char* archivePath, const char* dir, const DirEntry* rows, uint16_t rowCount,
                  uint8_t key, const char* titleUtf8) {
  std::ifstream archive(archivePath, std::ios::binary);
  if (!archive) {
    std::fprintf(stderr, "cannot open the archive %s\n", archivePath);
    return 1;
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // The outcome is tested, not the error code, so a folder that already exists is fine.
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "cannot make the folder %s\n", dir);
    return 1;
  }
  std::string manifest = "# Unpacked from the archive: one row a line, in directory order.\n";
  if (titleUtf8 != nullptr) manifest += std::string("title ") + titleUtf8 + "\n";
  int result = 0;
  std::string bytes;
  for (uint16_t i = 0; i < rowCount; ++i) {
    const DirEntry& row = rows[i];
    std::string name(row.Name.view());
    if (!SafeFileName(name)) {
      std::fprintf(stderr, "row %u: the name \"%s\" cannot be a file name\n", static_cast<unsigned>(i + 1),
                   name.c_str());
      result = 1;
      continue;
    }
    bool whole = ReadEntry(archive, row, key, bytes);
    if (IsSlot(name)) {
      // The size comes from the row, so it is right even when the read fell short.
      manifest += name + " slot " + std::to_string(row.Size) + "\n";
      if (!whole) {
        // Removes a file left by an earlier unpacking into the same folder, which would otherwise
        // pass for this slot's content.
        std::filesystem::remove(std::filesystem::path(dir) / name, error);
        continue;
      }
    } else {
      manifest += name + "\n";
      if (!whole) {
        std::fprintf(stderr, "row %u (%s): the archive ends inside this entry\n",
                     static_cast<unsigned>(i + 1), name.c_str());
        result = 1;
        continue;
      }
    }
    if (!WriteFile(std::filesystem::path(dir) / name, bytes)) {
      std::fprintf(stderr, "row %u (%s): cannot write %s/%s\n", static_cast<unsigned>(i + 1), name.c_str(),
                   dir, name.c_str());
      result = 1;
    }
  }
  if (!WriteFile(std::filesystem::path(dir) / "manifest.txt", manifest)) {
    std::fprintf(stderr, "cannot write %s/manifest.txt\n", dir);
    result = 1;
  }
  return result;
}
