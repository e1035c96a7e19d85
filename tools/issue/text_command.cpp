// kalvor02-issue text SRC.txt... [--issue=DIR] [--output=FILE]
#include <cstdio>
#include <string>

#include "commands.h"
#include "issue_folder.h"
#include "tools/textconv/convert_file.h"

namespace {

// An empty issue or output means the value is worked out for each source from its own path.
struct TextOptions {
  Words sources;
  std::string issue;
  std::string output;
};

// Checks only the form of the command line; whether the sources exist shows later, file by file.
bool ParseTextOptions(const Words& words, TextOptions& options) {
  for (const std::string& word : words) {
    if (word.starts_with("--issue=")) {
      options.issue = word.substr(8);
    } else if (word.starts_with("--output=")) {
      options.output = word.substr(9);
    } else if (word.starts_with("--")) {
      return false;
    } else {
      options.sources.push_back(word);
    }
  }
  // --output is refused with several sources, since each would overwrite the result of the one
  // before.
  return !options.sources.empty() && (options.output.empty() || options.sources.size() == 1);
}

}  // namespace

int RunText(const Words& words) {
  TextOptions options;
  if (!ParseTextOptions(words, options)) {
    std::fputs(HelpOf("text").c_str(), stderr);
    return 2;
  }
  // A refused source is counted and the loop goes on, so one bad text does not keep the others
  // from being converted.
  int refused = 0;
  for (const std::string& source : options.sources) {
    // The folder is looked for anew for each source, so one run can take texts from several
    // issues; --issue sets the same folder for all of them.
    fs::path folder =
        options.issue.empty() ? FindIssueFolder(fs::path(source).parent_path()) : fs::path(options.issue);
    if (folder.empty()) {
      std::fprintf(
          stderr, "%s:0: no manifest.txt in its folder or above it; name the issue folder with --issue=DIR\n",
          source.c_str());
      ++refused;
      continue;
    }
    const std::string output =
        options.output.empty() ? (folder / EntryNameOfSource(source)).string() : options.output;
    textconv::Conversion conversion =
        textconv::ConvertSourceFile(source, ManifestOf(folder).string(), folder.string());
    std::string error;
    if (!textconv::WriteConversion(conversion, output, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++refused;
      continue;
    }
    std::printf("%s: %d page%s\n", output.c_str(), conversion.pages, conversion.pages == 1 ? "" : "s");
  }
  // One refusal is enough for status 1, even though the other entries have been written.
  return refused == 0 ? 0 : 1;
}
