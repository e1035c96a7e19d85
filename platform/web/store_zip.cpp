/*
 * Builds a zip archive in memory without compressing. StoreZip writes each member as a header,
 * name and bytes, noting its offset, checksum and time in a Written; the central directory then
 * repeats these, and the end record says where the directory lies.
 */
#include "platform/web/store_zip.h"

#include "platform/web/crc32.h"

namespace web_files {
namespace {

constexpr uint16_t VersionNeeded = 10;  // stored members
constexpr uint16_t Utf8Names = 1 << 11;

// Zip numbers are little-endian, so the low byte goes first.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Zip keeps local time in the MS-DOS form, from 1980 on, in two-second steps.
void DosDateTime(std::time_t when, uint16_t& date, uint16_t& time) {
  std::tm parts{};
  // tm_year counts from 1900, so 80 is 1980, the first year that the format can hold.
  if (when <= 0 || localtime_r(&when, &parts) == nullptr || parts.tm_year < 80) {
    date = (1 << 5) | 1;  // 1980-01-01
    time = 0;
    return;
  }
  // 2024-03-15 gives 44 << 9 | 3 << 5 | 15, which is 0x586F; 13:45:31 gives 0x6DAF, its seconds
  // halved to 15.
  date = static_cast<uint16_t>(((parts.tm_year - 80) << 9) | ((parts.tm_mon + 1) << 5) | parts.tm_mday);
  time = static_cast<uint16_t>((parts.tm_hour << 11) | (parts.tm_min << 5) | (parts.tm_sec / 2));
}

struct Written {
  uint32_t offset, crc, size;
  uint16_t date, time;
};

// The local header and the directory entry share this run of fields in the same order, so one
// function keeps them alike. The size appears twice because a stored member's compressed and full
// sizes are equal.
void PutCommonFields(std::vector<uint8_t>& out, const ZipMember& member, const Written& w) {
  Put16(out, VersionNeeded);
  Put16(out, Utf8Names);
  Put16(out, 0);  // stored
  Put16(out, w.time);
  Put16(out, w.date);
  Put32(out, w.crc);
  Put32(out, w.size);
  Put32(out, w.size);
  Put16(out, static_cast<uint32_t>(member.name.size()));
  Put16(out, 0);  // no extra field
}

}  // namespace

std::vector<uint8_t> StoreZip(const std::vector<ZipMember>& members) {
  std::vector<uint8_t> out;
  std::vector<Written> written;
  for (const ZipMember& member : members) {
    Written w{};
    // Taken before the signature is written, since the directory must point at the start of the
    // local header.
    w.offset = static_cast<uint32_t>(out.size());
    w.crc = Crc32(0, member.bytes.data(), member.bytes.size());
    w.size = static_cast<uint32_t>(member.bytes.size());
    DosDateTime(member.modified, w.date, w.time);
    Put32(out, 0x04034B50);
    PutCommonFields(out, member, w);
    out.insert(out.end(), member.name.begin(), member.name.end());
    out.insert(out.end(), member.bytes.begin(), member.bytes.end());
    written.push_back(w);
  }
  const uint32_t directoryStart = static_cast<uint32_t>(out.size());
  for (size_t i = 0; i < members.size(); ++i) {
    Put32(out, 0x02014B50);
    Put16(out, VersionNeeded);  // made by: MS-DOS
    PutCommonFields(out, members[i], written[i]);
    Put16(out, 0);  // no comment
    Put16(out, 0);  // disk 0
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, written[i].offset);
    out.insert(out.end(), members[i].name.begin(), members[i].name.end());
  }
  const uint32_t directorySize = static_cast<uint32_t>(out.size()) - directoryStart;
  // The end record gives the member count twice, for this disk and for the whole archive. With no
  // members it is the entire output, 22 bytes.
  Put32(out, 0x06054B50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(members.size()));
  Put16(out, static_cast<uint32_t>(members.size()));
  Put32(out, directorySize);
  Put32(out, directoryStart);
  Put16(out, 0);
  return out;
}

}  // namespace web_files
