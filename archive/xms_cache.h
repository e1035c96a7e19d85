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

void ResetXms();

bool XmsPresent();
void XmsInit();
uint16_t XmsLargestFree();
void XmsAlloc(uint16_t kb, uint16_t& handle, uint16_t& status);
void XmsFree(uint16_t handle, uint16_t& status);
void XmsStore(uint16_t handle, const uint8_t* source, uint32_t length, uint32_t offset, uint16_t& status);
void XmsLoad(uint16_t handle, uint8_t* destination, uint32_t length, uint32_t offset, uint16_t& status);

// Copies the archive into XMS when a driver with room is there, printing
// the progress bar.
void UploadArchive();
