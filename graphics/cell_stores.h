// Storing painted glyph cells (8 pixels by 16 rows, rows 640 bytes apart)
// into a write window that the caller has positioned.
#pragma once

#include <cstddef>
#include <cstdint>

// The 16 rows of a cell from the bottom up, the bottom row at row.
void StoreCell(uint8_t* row, const uint64_t* rows);
// count rows of a cell, the first of them at top and each 640 bytes below
// the one before, stored from the bottom one up without a test per row.
void StoreRowsUp(uint8_t* top, const uint64_t* rows, int count);
// count cells side by side in one window, the first one's bottom row at
// bottom, cell k being chars[k] in fgs[k * fgStep] on bg.
void StoreCellsInBank(uint8_t* bottom, const uint8_t* chars, const uint8_t* fgs, size_t fgStep, uint8_t bg,
                      size_t count);
