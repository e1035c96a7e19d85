// The link and picture tables of every page of a text, twice: as the reader
// fills them while it draws the pages one after the other (PgDn from page 1),
// and as the markup walk says they must be. The two must agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "reader/reader_state.h"

struct PageTables {
  std::vector<LinkEntry> links;
  std::vector<PictureEntry> pictures;
};

// pages is the text's page count, as its directory row holds it.
std::vector<PageTables> ReaderPageTables(const std::string& text, uint16_t pages,
                                         pc::MachineConfig config = {});
std::vector<PageTables> WalkedPageTables(const std::string& text, uint16_t pages);

// "" when both hold the same pages; otherwise the first difference.
std::string FirstDifference(const std::vector<PageTables>& reader, const std::vector<PageTables>& walked);
