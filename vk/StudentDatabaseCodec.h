#pragma once

#include "platform/Amf3.h"
#include "platform/Export.h"
#include "vk/Records.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vk {

// The learner file and the mark file are records back to back, each one AMF3 object encoded with
// fresh reference tables. These functions write one record and read a file's records.

// Append one record behind the bytes in `out`.
VK_API void encodeStudentRec(const StudentRec& record, std::vector<std::uint8_t>& out);
VK_API void encodeProfileRec(const ProfileRec& record, std::vector<std::uint8_t>& out);

// What a scan of a file found.
struct RecordScan {
    // The bytes before this offset hold whole records; behind it lies the first damage, or the
    // end of the bytes, or the record at which the visitor stopped the scan.
    std::size_t cleanEnd = 0;
    std::size_t records = 0;
    // True when the scan met bytes that are not a whole record; the rest of the bytes is not read.
    bool damaged = false;
    bool stoppedEarly = false;
    // Why the damaged bytes did not decode; None when they decoded to a value that is not an object.
    platform::Amf3Error error = platform::Amf3Error::None;
};

// Decodes records in order and hands each to `visit`, which answers false to end the scan there.
// Members are taken by name in any order, sealed or dynamic; numbers may come as integers or
// doubles; unknown members are skipped. Any bytes give an answer.
VK_API RecordScan scanStudentRecs(std::span<const std::uint8_t> bytes, const std::function<bool(StudentRec&)>& visit);
VK_API RecordScan scanProfileRecs(
    std::span<const std::uint8_t> bytes, const std::function<bool(const ProfileRec&)>& visit);

// The conversion of a number to a 32-bit int that readers of the encoding apply: truncate towards
// zero and wrap modulo 2^32; NaN and the infinities give 0.
VK_API int numberToInt32(double value);

}
