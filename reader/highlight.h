// Finding the highlight term in the text while a page is drawn.
#pragma once

// Whether the highlight term occurs at the reading position, compared
// without regard to case; on a match the highlight countdown := the term's
// length. Compares against the text itself: bytes beyond the text window are
// read from the archive without moving the window, and the text ends at its
// Size.
bool MatchHighlightAt();
