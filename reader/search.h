// Searching every article of the issue for a text. The outcome is written
// as the text entry SEARCH.TXT: one link for each article page that holds
// the text, with its number of hits, and the totals at the end.
#pragma once

#include <cstdint>
#include <string_view>

// Pages of one article whose hits are counted page by page; hits further on
// count in the totals only.
constexpr uint16_t HitCountPages = 1000;
// Characters the reader's search prompt takes.
constexpr uint8_t SearchPromptLength = 61;

struct SearchState {
  // HitCounts[p - 1]: hits on page p of the article being scanned; 32 bits,
  // so that a page with very many hits is not counted modulo 65536.
  uint32_t HitCounts[HitCountPages];
  uint16_t ArticleCount;   // searchable articles
  uint16_t ArticleNumber;  // the one being scanned, from 1
  uint32_t TotalHits;
  uint32_t ResultLines;       // pages with at least one hit, over all articles
  uint16_t ArticlesWithHits;  // articles with at least one listed page
  uint32_t LineCount;         // body lines of the results page
};
extern SearchState SearchCounters;

void ResetSearch();

// Whether the directory row is an article that the search reads: a text
// that is none of the generated pages, the impressum and the exit text.
bool SearchableArticle(uint16_t row);

// Searches every searchable article for text, without regard to case, and
// writes the results page into the SEARCH.TXT slot. Sets the highlight term
// and the last search term to text, and the current title to the results
// page's header (not drawn); shows the progress in the page indicator. The
// text window is left on the last article scanned.
void Search(std::string_view text);

// The reader's search prompt in the title bar (K): Esc puts the title back
// and the reader stays; Enter pushes the place on the history, searches,
// and sends the reader to SEARCH.TXT at its first page.
void SearchPrompt();
