// The page jump: a page number typed over the page indicator.
#pragma once

// Asks for a page number (up to three digits, at most the text's page
// count); Enter opens that page through the main loop, Esc or the page on
// screen keeps it and redraws the title and the page number.
void PageJump();
