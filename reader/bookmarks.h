// Ten bookmarks, 0 to 9, kept in the configuration record: Alt and a digit
// stores the page on screen, the digit alone opens it again, and the
// generated page BOOKMARK.TXT lists them all as links.
#pragma once

#include <cstdint>

// Slot s := the reader's place (text, page, selected link) and title; not
// on the search results page. Nothing is drawn.
void StoreBookmark(uint8_t slot);
// The reader goes to the slot's place, pushing the place on screen on the
// history; nothing for an empty slot, a slot that holds the page on screen,
// or one whose text is not in the directory.
void RecallBookmark(uint8_t slot);
// The reader goes to the bookmark page (not from the bookmark page itself).
void OpenBookmarkPage();
// Writes the bookmark page from the slots into the BOOKMARK.TXT slot.
void BuildBookmarkPage();

// The slot of Alt+1 .. Alt+9, Alt+0 (scan codes 0x78 .. 0x81): 1 .. 9, 0.
uint8_t BookmarkSlotOfScan(uint8_t scan);
