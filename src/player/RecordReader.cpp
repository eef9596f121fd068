/*
 * Picks the text-record reader for a recording from its first twelve bytes, not from its file
 * name, and hands the opened file over to that reader.
 */
#include "player/RecordReader.h"

#include "player/AviTextStreamReader.h"
#include "player/CountingFile.h"
#include "player/Mp4Box.h"
#include "player/Mp4TextTrackReader.h"

namespace vizo {

std::unique_ptr<IRecordReader> OpenRecordReader(const std::string& utf8Path) {
  auto file = std::make_unique<CCountingFile>(utf8Path);
  if (!file->IsOpen() || file->Size() < 12) return nullptr;
  char head[12] = {};
  if (!file->ReadAt(0, head, sizeof head)) return nullptr;
  const std::string_view bytes(head, sizeof head);
  // The form type sits at offset 8, after the RIFF size field, so a WAVE file is not taken for an
  // AVI.
  if (bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "AVI ") return CAviTextStreamReader::Open(std::move(file));
  if (IsMp4TopLevelType(bytes.substr(4, 4))) return CMp4TextTrackReader::Open(std::move(file));
  return nullptr;
}

}  // namespace vizo
