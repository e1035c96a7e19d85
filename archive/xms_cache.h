// The optional copy of the whole archive, descrambled, in one XMS block.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct XmsState {
  bool XmsInUse;
  bool XmsAllowed;
  uint16_t XmsHandle;
  uint16_t XmsStatus;
  uint32_t XmsPos;
  platform::XmsEntryPoint Entry;
};
extern XmsState Xms;

// The start state, also for tests: no copy, and XMS allowed.
void ResetXms();
// NOXMS: the archive stays in the file even with a driver.
void RefuseXms();

bool XmsPresent();
void XmsInit();
uint16_t XmsLargestFree();
void XmsAlloc(uint16_t kb, uint16_t& handle, uint16_t& status);
void XmsFree(uint16_t handle, uint16_t& status);
// Moves between conventional memory (source or destination: a heap block)
// and the XMS block at offset. The driver moves even lengths only: an odd
// store copies one byte more into the block; an odd load puts back the
// byte behind the length, so nothing beyond it changes. status: 1 on success.
void XmsStore(uint16_t handle, const uint8_t* source, uint32_t length, uint32_t offset, uint16_t& status);
void XmsLoad(uint16_t handle, uint8_t* destination, uint32_t length, uint32_t offset, uint16_t& status);

// Copies the archive, descrambled, into a block of the rows' kilobytes plus
// 768 KB when a driver with more free memory than that is there and NOXMS was
// not given, printing the progress bar; otherwise the low-memory message (or,
// without a driver, nothing) and the program works from the file.
void UploadArchive();
