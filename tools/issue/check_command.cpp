// kalvor02-issue check DIR [--texts=SRC_DIR]
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands.h"
#include "issue_folder.h"
#include "markup_scan.h"
#include "pcx_reader.h"
#include "picture_kinds.h"
#include "tools/pack/issue.h"
#include "tools/pack/manifest.h"
#include "tools/pack/pcx_check.h"
#include "tools/textconv/convert_file.h"

namespace {

// What the checks collect for RunCheck to print at the end. A single error makes the exit code 1;
// warnings leave it at 0.
struct Findings {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// The length is compared first because the subtraction would wrap around for a text shorter than
// tail.
bool EndsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The pictures drawn without colours of their own, over the frame's.
bool IsFramePicture(const std::string& name) {
  // Built on the first call and kept. The loop adds twelve names, GOMB1BE.PCX and GOMB1KI.PCX up
  // to GOMB6BE.PCX and GOMB6KI.PCX, to the four listed.
  static const std::set<std::string> frame = [] {
    std::set<std::string> names = {"MENUKEP.PCX", "BIZTOS.PCX", "OPTIO.PCX", "OPTICSU.PCX"};
    for (char n = '1'; n <= '6'; ++n) {
      names.insert(std::string("GOMB") + n + "BE.PCX");
      names.insert(std::string("GOMB") + n + "KI.PCX");
    }
    return names;
  }();
  return frame.contains(name);
}

// CheckPicture holds these two to exactly 640x480. They still differ in kind: MENUKEP.PCX is a
// frame picture, INTRO.PCX is not.
bool CoversTheScreen(const std::string& name) { return name == "INTRO.PCX" || name == "MENUKEP.PCX"; }

// Converts each source again and compares the bytes with those of its row, so a stale entry is
// found by content and not by file time. A refused conversion is an error, a stale or unlisted
// entry a warning.
void CheckSources(const fs::path& folder, const fs::path& sources, const pack::Issue& issue,
                  Findings& found) {
  std::error_code error;
  // An issue without readable sources is no finding, so a missing folder ends the check quietly.
  if (!fs::is_directory(sources, error)) return;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(sources, error)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // A directory is listed in no particular order; sorting gives the same report on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& source : files) {
    textconv::Conversion conversion =
        textconv::ConvertSourceFile(source.string(), ManifestOf(folder).string(), folder.string());
    if (!conversion.ok) {
      found.errors.push_back(conversion.error);
      // There are no bytes to compare after a refusal, and the other sources still get their turn.
      continue;
    }
    const std::string name = EntryNameOfSource(source);
    auto row = std::find_if(issue.rows.begin(), issue.rows.end(),
                            [&](const pack::PackedRow& r) { return r.name == name; });
    if (row == issue.rows.end()) {
      found.warnings.push_back(source.string() + ": manifest.txt has no row " + name +
                               ", so no reader sees this text; add the line " + name);
    } else if (row->bytes != conversion.bytes) {
      found.warnings.push_back((folder / name).string() + ": not the conversion of " + source.string() +
                               " as it is now; run kalvor02-issue text " + source.string());
    }
  }
}

// The names the texts mention, gathered by CheckCommands. CheckPicture reads them to tell a placed
// picture from a linked one and from one that no text shows.
struct Use {
  std::set<std::string> placed;  // by a picture command
  std::set<std::string> linked;
};

// Scans the markup of the text rows, warns about targets that are missing or do not fit, and
// returns the names it met whether or not they have a row.
Use CheckCommands(const pack::Issue& issue, Findings& found) {
  std::map<std::string, const pack::PackedRow*> rows;
  // The pointers refer into issue.rows, which stays unchanged while the map lives. If a name
  // occurs twice, the later row is the one found.
  for (const pack::PackedRow& row : issue.rows) rows[row.name] = &row;
  Use use;
  for (const pack::PackedRow& row : issue.rows) {
    if (!EndsWith(row.name, ".TXT")) continue;
    for (const MarkupCommand& command : ScanMarkup(row.bytes).commands) {
      const std::string where = row.name + " line " + std::to_string(command.line) + ": ";
      auto target = rows.find(command.name);
      if (command.kind == MarkupCommand::Kind::Picture) {
        use.placed.insert(command.name);
        if (target == rows.end()) {
          found.warnings.push_back(where + "the picture " + Quoted(command.name) +
                                   " is in no row of manifest.txt, so nothing is drawn there; add its row "
                                   "and file or mend the name");
        } else if (!EndsWith(command.name, ".PCX")) {
          found.warnings.push_back(where + "the picture command names " + command.name +
                                   ", which is no PCX picture");
        }
        // The tests below are for links only; a picture command has no page to check.
        continue;
      }
      use.linked.insert(command.name);
      // These two targets are the program's own and need no row, so they must be let through
      // before the lookup result is judged.
      if (command.name == "_OPTIONS" || command.name == "_EXIT") continue;
      if (target == rows.end()) {
        found.warnings.push_back(where + "the link to " + Quoted(command.name) +
                                 " names no row of manifest.txt, so following it does nothing; add the row "
                                 "or mend the link");
      } else if (command.pageGiven && target->second->pages > 0 && command.page > target->second->pages) {
        // Only a page above the count is reported: in a text of 3 pages, page 4 is, while 3, 0 and
        // negative numbers are not. A target with a page count of 0 is not judged.
        found.warnings.push_back(where + "the link to page " + std::to_string(command.page) + " of " +
                                 command.name + " goes past its last page, " +
                                 std::to_string(target->second->pages) + "; link to a page it has");
      }
    }
  }
  return use;
}

// Gives at most one warning per picture, with the first offending pixel and the number of others,
// so that a wholly unsuitable picture does not flood the report.
void CheckPixels(const pack::PackedRow& row, const DecodedPcx& pcx, PictureKind kind, Findings& found) {
  size_t outside = 0, first = 0;
  for (size_t i = 0; i < pcx.Pixels.size(); ++i) {
    if (EntryAllowed(kind, pcx.Pixels[i])) continue;
    // The old count is compared, so first is set at the first offender only, while outside goes on
    // counting.
    if (outside++ == 0) first = i;
  }
  if (outside == 0) return;
  const KindRules& rules = RulesOf(kind);
  // Pixels lie row by row, so the remainder is the column and the quotient the row: index 645 at
  // width 320 is pixel (5, 2).
  const int x = static_cast<int>(first % static_cast<size_t>(pcx.Width));
  const int y = static_cast<int>(first / static_cast<size_t>(pcx.Width));
  // Completes the text begun with the coordinates: one offender reads "pixel (5, 2) uses a palette
  // entry", three read "pixel (5, 2) and 2 more use palette entries".
  const std::string others = outside == 1
                                 ? ") uses a palette entry"
                                 : ") and " + std::to_string(outside - 1) + " more use palette entries";
  // The advice ends in a command line for this very row. Frame pictures other than MENUKEP.PCX
  // also get --palette-of, because they are drawn with the colours of MENUKEP.PCX.
  found.warnings.push_back(
      row.name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + others + " outside " +
      std::string(rules.entries) + ", those of " + std::string(rules.what) +
      ", and show in colours the program sets for other things (entry " + std::to_string(pcx.Pixels[first]) +
      " here); make it with kalvor02-issue picture IN.png " + row.name + " " + std::string(rules.option) +
      (kind == PictureKind::Screen && row.name != "MENUKEP.PCX" ? " --palette-of=MENUKEP.PCX" : ""));
}

// Goes from the header to the decoded data, then size, use and pixels. Each early return stands
// where the later steps would lack what they need: a readable header, decoded pixels or a known
// kind.
void CheckPicture(const pack::PackedRow& row, const Use& use, Findings& found) {
  const pack::PcxHeaderFields header = pack::ReadPcxHeader(row.bytes);
  const std::string remake = "; make it with kalvor02-issue picture IN.png " + row.name;
  if (!header.ok) {
    found.warnings.push_back(row.name + ": not a PCX file (shorter than a header or not starting with 0Ah)" +
                             remake);
    return;
  }
  // Tested before decoding, so that the warning can name the actual format and not just a failed
  // decode.
  if (header.bitsPerPixel != 8 || header.planes != 1) {
    found.warnings.push_back(row.name + ": " + std::to_string(header.bitsPerPixel) + " bits per pixel in " +
                             std::to_string(header.planes) +
                             " planes; the program shows 8 bits in one plane with a 256-colour palette" +
                             remake);
    return;
  }
  std::optional<DecodedPcx> pcx = DecodePcx(std::vector<uint8_t>(row.bytes.begin(), row.bytes.end()));
  if (!pcx) {
    found.warnings.push_back(row.name + ": its data ends before the last pixel, or the palette is missing" +
                             remake);
    return;
  }
  const std::string size = std::to_string(pcx->Width) + "x" + std::to_string(pcx->Height);
  // There is no return after this warning: the pixels can still be judged, and a picture may get
  // both warnings.
  if (CoversTheScreen(row.name) && (pcx->Width != 640 || pcx->Height != 480)) {
    found.warnings.push_back(
        row.name + ": " + size +
        "; the program writes it over the whole screen as one run of pixels, which only a "
        "640x480 picture fills right");
  }
  // The order of the tests decides the kind. A frame name wins over any use in a text, and a
  // picture both placed and linked counts as Page. What remains is View: INTRO.PCX and pictures
  // that are only linked.
  PictureKind kind = PictureKind::View;
  if (IsFramePicture(row.name)) {
    kind = PictureKind::Screen;
  } else if (use.placed.contains(row.name)) {
    kind = PictureKind::Page;
  } else if (row.name != "INTRO.PCX" && !use.linked.contains(row.name)) {
    found.warnings.push_back(row.name +
                             ": no text shows it (no picture command or link names it); place or "
                             "link it, or leave its row out");
    return;
  }
  // Page and Screen pictures are left out here because this limit concerns pictures opened alone.
  if (kind == PictureKind::View && (pcx->Width > 640 || pcx->Height > 480)) {
    found.warnings.push_back(
        row.name + ": " + size +
        "; a picture opened alone shows only when it is at most 640x480, so its page stays "
        "black");
  }
  CheckPixels(row, *pcx, kind, found);
}

// Both rows may be missing without an error, so the warning says what is shown in their place.
void CheckOptionalRows(const pack::Issue& issue, Findings& found) {
  struct Optional {
    const char* name;
    const char* without;
  };
  const Optional rows[] = {
      {"OPTIO.PCX", "the options panel (key O and links to _OPTIONS) is drawn as a plain framed box"},
      {"OPTICSU.PCX", "the brightness slider of the options panel has a plain box for its knob"},
  };
  for (const Optional& optional : rows) {
    bool present = std::any_of(issue.rows.begin(), issue.rows.end(),
                               [&](const pack::PackedRow& row) { return row.name == optional.name; });
    if (!present) {
      found.warnings.push_back(std::string("manifest.txt: no row ") + optional.name + ": " +
                               optional.without + "; kalvor02-issue new makes one to copy");
    }
  }
}

}  // namespace

// Reads the issue, runs the checks over it and prints the findings, errors first. Returns 2 for a
// wrong command line, 1 when there are errors and 0 otherwise.
int RunCheck(const Words& words) {
  std::string folderName, sourcesName;
  for (const std::string& word : words) {
    if (word.starts_with("--texts=")) {
      // 8 is the length of "--texts=". When the option is repeated the last one counts, and an
      // empty value means the folder's own texts.
      sourcesName = word.substr(8);
    } else if (!word.starts_with("--") && folderName.empty()) {
      folderName = word;
    } else {
      // A second folder or an unknown option clears the name already taken, so the test after the
      // loop prints the help.
      folderName.clear();
      break;
    }
  }
  if (folderName.empty()) {
    std::fputs(HelpOf("check").c_str(), stderr);
    return 2;
  }
  const fs::path folder = folderName;
  Findings found;
  pack::Issue issue = pack::ReadIssue(folder.string());
  found.errors = issue.errors;
  found.warnings = issue.warnings;
  // The checks below compare against the rows of the manifest; with none they would blame each
  // optional picture for a missing row. The findings of ReadIssue are reported either way.
  if (fs::exists(ManifestOf(folder))) {
    CheckSources(folder, sourcesName.empty() ? TextSourcesOf(folder) : fs::path(sourcesName), issue, found);
    // Has to run before the pictures are checked, since a picture's kind depends on the names
    // collected from all the texts.
    const Use use = CheckCommands(issue, found);
    for (const pack::PackedRow& row : issue.rows) {
      if (EndsWith(row.name, ".PCX")) CheckPicture(row, use, found);
    }
    CheckOptionalRows(issue, found);
  }
  for (const std::string& error : found.errors) std::printf("error: %s\n", error.c_str());
  for (const std::string& warning : found.warnings) std::printf("warning: %s\n", warning.c_str());
  if (!found.errors.empty()) {
    std::printf("%zu errors, %zu warnings: the issue cannot be packed until the errors are mended\n",
                found.errors.size(), found.warnings.size());
    return 1;
  }
  // An issue without findings prints nothing at all.
  if (!found.warnings.empty()) std::printf("%zu warnings: the issue can be packed\n", found.warnings.size());
  return 0;
}
