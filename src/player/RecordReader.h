#pragma once
// Reads the text records a camera stores inside a recording, one after the other.
// One implementation per container layout; OpenRecordReader picks it by what the file holds.

#include <cstdint>
#include <memory>
#include <string>

namespace vizo {

class IRecordReader {
 public:
  virtual ~IRecordReader() = default;

  // The next record and its time from the start of the recording; false after the last.
  virtual bool Next(std::string& text, std::uint32_t& timeMs) = 0;

  // Bytes read from the file so far (index and records).
  virtual std::uint64_t BytesRead() const = 0;

  // Why the reading stopped before the records the index lists were all read (a file cut
  // short, chunks that are not where the index says); empty while nothing went wrong.
  virtual const std::string& Problem() const = 0;
};

// A reader of the recording's records, whichever camera family wrote them (its text track,
// or its GPS and G-sensor boxes turned into the same records), or nullptr when the file
// cannot be read or carries no records in a layout we know.
std::unique_ptr<IRecordReader> OpenRecordReader(const std::string& utf8Path);

}  // namespace vizo
