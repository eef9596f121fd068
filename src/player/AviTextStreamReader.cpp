#include "player/AviTextStreamReader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "player/RiffChunk.h"

namespace vizo {
namespace {

// The header list holds a few stream headers; anything beyond this is not read.
constexpr std::uint64_t kMaxHeaderListRead = 1u << 20;
// A record is at most a kilobyte; a larger chunk is read only this far.
constexpr std::uint32_t kMaxRecordRead = 64 * 1024;
// A day of records at ten a second fits; a lying index cannot make us hold more.
constexpr std::size_t kMaxChunks = 1u << 20;
// An AVI file has a handful of top-level chunks; a file made of thousands is not one.
constexpr int kMaxTopLevelChunks = 4096;
// The index is read in blocks of whole 16-byte entries.
constexpr std::size_t kIndexBlock = 4096 * 16;

struct AviLayout {
  std::vector<std::uint8_t> headerList;  // payload of LIST 'hdrl' after its list type
  std::uint64_t moviType = 0;            // position of the 'movi' list type
  std::uint64_t moviEnd = 0;
  bool hasMovi = false;
  std::uint64_t indexStart = 0;  // payload of 'idx1'
  std::uint64_t indexSize = 0;
  bool hasIndex = false;
};

struct StreamTiming {
  std::uint32_t scale = 0;
  std::uint32_t rate = 0;
};

// The stream chosen for records, or stream -1 until a 'tx' chunk names one.
struct TextStream {
  int stream = -1;
  std::vector<StreamTiming> timings;  // per stream, from the stream headers
};

std::uint32_t ChunkTimeMs(std::uint64_t index, const StreamTiming& timing) {
  if (timing.rate == 0) return 0;
  const std::uint64_t ticks = index * timing.scale;  // both below 2^32
  const std::uint64_t whole = ticks / timing.rate;
  const std::uint64_t rest = ticks % timing.rate;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  if (whole > kMax / 1000) return static_cast<std::uint32_t>(kMax);
  return static_cast<std::uint32_t>(std::min(whole * 1000 + rest * 1000 / timing.rate, kMax));
}

// The stream number of a chunk id such as "01tx"; -1 for ids that do not start with two digits.
int StreamOfChunk(std::string_view id) {
  if (id.size() != 4 || id[0] < '0' || id[0] > '9' || id[1] < '0' || id[1] > '9') return -1;
  return (id[0] - '0') * 10 + (id[1] - '0');
}

// True when the chunk id belongs to the text stream; locks onto the first 'tx' stream when
// no stream header said 'txts'.
bool IsTextChunk(std::string_view id, TextStream& text) {
  const int stream = StreamOfChunk(id);
  if (stream < 0) return false;
  if (text.stream < 0 && id.substr(2) == "tx") text.stream = stream;
  return stream == text.stream;
}

std::optional<AviLayout> ReadLayout(CCountingFile& file) {
  std::uint8_t head[12] = {};
  if (!file.ReadAt(0, head, sizeof head)) return std::nullopt;
  const RiffChunk riff{head, sizeof head};
  if (riff.Type4(0) != "RIFF" || riff.Type4(8) != "AVI ") return std::nullopt;
  // Recorders cut off by a power loss leave the size unset or too large: then the file's end counts.
  const std::uint64_t riffSize = riff.U32(4);
  const std::uint64_t riffEnd = riffSize >= 4 && 8 + riffSize <= file.Size() ? 8 + riffSize : file.Size();

  AviLayout layout;
  std::uint64_t pos = 12;
  for (int n = 0; n < kMaxTopLevelChunks && pos + 8 <= riffEnd; ++n) {
    std::uint8_t bytes[12] = {};
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(12, riffEnd - pos));
    if (!file.ReadAt(pos, bytes, want)) return std::nullopt;
    const RiffChunk header{bytes, want};
    const std::string_view id = header.Type4(0);
    const std::uint32_t payload = header.U32(4);
    const std::uint64_t end = std::min(pos + 8 + payload, riffEnd);
    const std::string_view listType = id == "LIST" ? header.Type4(8) : std::string_view{};
    if (listType == "hdrl" && layout.headerList.empty() && end >= pos + 12) {
      layout.headerList.resize(static_cast<std::size_t>(std::min(end - pos - 12, kMaxHeaderListRead)));
      if (!file.ReadAt(pos + 12, layout.headerList.data(), layout.headerList.size())) return std::nullopt;
    } else if (listType == "movi" && !layout.hasMovi) {
      layout.hasMovi = true;
      layout.moviType = pos + 8;
      layout.moviEnd = end;
    } else if (id == "idx1" && !layout.hasIndex) {
      layout.hasIndex = true;
      layout.indexStart = pos + 8;
      layout.indexSize = end - (pos + 8);
    }
    pos += RiffChunkSpan(payload);
  }
  return layout;
}

TextStream FindTextStream(const std::vector<std::uint8_t>& headerList) {
  TextStream text;
  const RiffChunk hdrl{headerList.data(), headerList.size()};
  for (int i = 0; i < 100; ++i) {
    const auto strl = hdrl.Child("LIST", "strl", i);
    if (!strl) break;
    const auto strh = strl->Child("strh");
    StreamTiming timing;
    if (strh) timing = {strh->U32(20), strh->U32(24)};
    text.timings.push_back(timing);
    if (text.stream < 0 && strh && strh->Type4(0) == "txts") text.stream = i;
  }
  return text;
}

class CChunkCollector {
 public:
  explicit CChunkCollector(TextStream text) : text_(std::move(text)) {}

  // Whether the chunk belongs to the text stream.
  bool IsText(std::string_view id) { return IsTextChunk(id, text_); }

  // Adds a chunk of the text stream; false once no more are taken.
  bool Add(std::uint64_t offset, std::uint32_t size) {
    const auto stream = static_cast<std::size_t>(text_.stream);
    const StreamTiming timing = stream < text_.timings.size() ? text_.timings[stream] : StreamTiming{};
    chunks_.push_back({offset, size, ChunkTimeMs(chunks_.size(), timing)});
    return chunks_.size() < kMaxChunks;
  }

  int Stream() const { return text_.stream; }
  std::vector<CAviTextStreamReader::Chunk>& Chunks() { return chunks_; }

 private:
  TextStream text_;
  std::vector<CAviTextStreamReader::Chunk> chunks_;
};

// Whether a chunk with this id starts at offset and its stated payload fits in the file.
bool ChunkIdAt(CCountingFile& file, std::uint64_t offset, std::string_view id) {
  std::uint8_t bytes[8] = {};
  if (!file.ReadAt(offset, bytes, sizeof bytes)) return false;
  const RiffChunk header{bytes, sizeof bytes};
  return header.Type4(0) == id && file.Size() - offset - 8 >= header.U32(4);
}

// How many entries spread over the index are checked against the chunks they point at.
constexpr std::uint64_t kCheckedEntries = 16;

// Entries of idx1 belonging to the text stream. Their offsets count either from the 'movi'
// list type or from the file's start; the first entry's offset suggests which, checked
// against the chunk it points at. An index lists the chunks in file order, so a text entry
// that does not lie beyond the one before it is not a chunk of its own and is passed over:
// entries pointing at one chunk again and again cannot multiply the records.
// Returns false when the index cannot be trusted: entries spread over it do not point at
// chunks of their streams (random bytes, or offsets past the end of a cut file).
bool CollectFromIndex(CCountingFile& file, const AviLayout& layout, CChunkCollector& collector) {
  std::vector<std::uint8_t> block;
  std::optional<std::uint64_t> base;
  std::optional<std::uint64_t> lastText;
  const std::uint64_t entries = layout.indexSize / 16;
  std::uint64_t checked = 0;
  std::uint64_t verified = 0;
  for (std::uint64_t first = 0; first < entries; first += kIndexBlock / 16) {
    const std::uint64_t count = std::min<std::uint64_t>(kIndexBlock / 16, entries - first);
    block.resize(static_cast<std::size_t>(count * 16));
    if (!file.ReadAt(layout.indexStart + first * 16, block.data(), block.size())) return false;
    const RiffChunk index{block.data(), block.size()};
    for (std::size_t e = 0; e < count; ++e) {
      const std::string_view id = index.Type4(e * 16);
      const std::uint32_t offset = index.U32(e * 16 + 8);
      const std::uint32_t size = index.U32(e * 16 + 12);
      const bool streamChunk = StreamOfChunk(id) >= 0;
      if (!base && streamChunk) {
        // Some writers count from the first chunk instead of the list type; tried last.
        const bool looksRelative = offset < layout.moviType;
        const std::uint64_t bases[] = {looksRelative ? layout.moviType : 0, looksRelative ? 0 : layout.moviType,
                                       layout.moviType + 4};
        base = bases[0];
        for (const std::uint64_t candidate : bases) {
          if (ChunkIdAt(file, candidate + offset, id)) {
            base = candidate;
            break;
          }
        }
      }
      const std::uint64_t at = (base ? *base : 0) + offset;
      // Entry k of kCheckedEntries spread evenly from the first to the last.
      const std::uint64_t number = first + e;
      if (checked < kCheckedEntries && number * (kCheckedEntries - 1) >= checked * (entries - 1)) {
        ++checked;
        if (streamChunk && !ChunkIdAt(file, at, id)) return false;
        verified += streamChunk;
      }
      if (!collector.IsText(id) || (lastText && at <= *lastText)) continue;
      lastText = at;
      if (!collector.Add(at, size)) break;
    }
  }
  return verified > 0;
}

// Without an index: the chunk headers of the movie list, one after the other, stepping into
// 'rec ' lists. A chunk running past the list's end is a cut-off recording and ends the walk.
void CollectByWalking(CCountingFile& file, const AviLayout& layout, CChunkCollector& collector) {
  std::uint64_t pos = layout.moviType + 4;
  while (pos + 8 <= layout.moviEnd) {
    std::uint8_t bytes[12] = {};
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(12, layout.moviEnd - pos));
    if (!file.ReadAt(pos, bytes, want)) return;
    const RiffChunk header{bytes, want};
    const std::string_view id = header.Type4(0);
    const std::uint32_t payload = header.U32(4);
    if (id == "LIST" && payload >= 4) {
      pos += 12;
      continue;
    }
    if (pos + 8 + payload > layout.moviEnd) return;
    if (collector.IsText(id) && !collector.Add(pos, payload)) return;
    pos += RiffChunkSpan(payload);
  }
}

}  // namespace

std::unique_ptr<CAviTextStreamReader> CAviTextStreamReader::Open(std::unique_ptr<CCountingFile> file) {
  if (!file || !file->IsOpen()) return nullptr;
  const auto layout = ReadLayout(*file);
  if (!layout || !layout->hasMovi) return nullptr;
  const TextStream headers = FindTextStream(layout->headerList);
  std::optional<CChunkCollector> collector;
  if (layout->hasIndex) {
    collector.emplace(headers);
    // An index that cannot be trusted is dropped with what it gave: the movie list holds the
    // same chunks and needs no index to be read.
    if (!CollectFromIndex(*file, *layout, *collector)) collector.reset();
  }
  if (!collector) {
    collector.emplace(headers);
    CollectByWalking(*file, *layout, *collector);
  }
  if (collector->Stream() < 0) return nullptr;
  return std::unique_ptr<CAviTextStreamReader>(
      new CAviTextStreamReader(std::move(file), collector->Stream(), std::move(collector->Chunks())));
}

bool CAviTextStreamReader::Next(std::string& text, std::uint32_t& timeMs) {
  const std::uint64_t fileSize = file_->Size();
  const auto cutOff = [&] {
    problem_ =
        "the file ends before record " + std::to_string(next_) + " of " + std::to_string(chunks_.size()) + " records";
  };
  while (next_ < chunks_.size()) {
    const Chunk& c = chunks_[next_++];
    if (c.size == 0) continue;  // an empty chunk keeps the stream's timing, no record
    if (c.offset > fileSize || fileSize - c.offset < 8) {
      cutOff();
      break;
    }
    const std::uint64_t available = fileSize - c.offset - 8;
    const std::uint32_t readSize =
        static_cast<std::uint32_t>(std::min<std::uint64_t>({c.size, kMaxRecordRead, available}));
    std::string bytes(8 + std::size_t{readSize}, '\0');
    if (!file_->ReadAt(c.offset, bytes.data(), bytes.size())) {
      cutOff();
      break;
    }
    const RiffChunk chunk{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    if (StreamOfChunk(chunk.Type4(0)) != stream_) {  // the index points elsewhere
      ++misplaced_;
      continue;
    }
    const std::uint32_t stated = chunk.U32(4);
    if (stated > available) {  // cut off by the end of the file: the records end here
      cutOff();
      break;
    }
    std::size_t length = std::min(stated, readSize);
    // Writers that store C strings keep the terminator inside the chunk.
    while (length > 0 && bytes[8 + length - 1] == '\0') --length;
    if (length == 0) continue;
    text.assign(bytes, 8, length);
    timeMs = c.timeMs;
    return true;
  }
  if (misplaced_ > 0 && problem_.empty()) {
    problem_ = std::to_string(misplaced_) + " of " + std::to_string(chunks_.size()) +
               " records are not where the file's index says";
  }
  next_ = chunks_.size();
  return false;
}

}  // namespace vizo
