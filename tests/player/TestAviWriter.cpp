/*
 * Builds an AVI file as one byte string from the inside out, since a chunk's size stands in front
 * of its payload. BuildAvi writes the stream headers, then the movie list, noting each chunk's
 * place and real size on the way, and makes the index from those notes. False sizes are patched
 * over finished bytes, so nothing else moves.
 */
#include "TestAviWriter.h"

namespace vizo::test {
namespace {

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

// The size leaves out the padding byte: five bytes of text are stated as 5 but take 14 with header
// and padding, so the next chunk starts at an even offset.
std::string Chunk(const std::string& id, const std::string& payload) {
  std::string out = id;
  PutU32(out, static_cast<std::uint32_t>(payload.size()));
  out += payload;
  if (payload.size() % 2) out.push_back('\0');
  return out;
}

std::string List(const std::string& type, const std::string& payload) { return Chunk("LIST", type + payload); }

// type and handler must be four characters each, or every later field shifts. Rate divided by
// scale gives the units per second.
std::string StreamList(const std::string& type, const std::string& handler, std::uint32_t scale, std::uint32_t rate,
                       std::uint32_t length) {
  std::string strh = type + handler;
  PutU32(strh, 0);           // flags
  PutU16(strh, 0);           // priority
  PutU16(strh, 0);           // language
  PutU32(strh, 0);           // initial frames
  PutU32(strh, scale);       // scale
  PutU32(strh, rate);        // rate
  PutU32(strh, 0);           // start
  PutU32(strh, length);      // length
  PutU32(strh, 0);           // suggested buffer size
  PutU32(strh, 0xffffffff);  // quality
  PutU32(strh, 0);           // sample size
  strh.append(8, '\0');      // frame rectangle
  std::string strf(4, '\0');
  if (type == "vids") {  // BITMAPINFOHEADER of a 16x16 stream no decoder knows
    strf.clear();
    for (const std::uint32_t v : {40u, 16u, 16u}) PutU32(strf, v);
    PutU16(strf, 1);
    PutU16(strf, 24);
    strf += "XVZO";
    // Completes the 40 bytes stated at the start: 12 + 4 + 4 + 20.
    strf.append(20, '\0');
  }
  return List("strl", Chunk("strh", strh) + Chunk("strf", strf));
}

}  // namespace

std::string BuildAvi(const AviOptions& o) {
  const auto count = static_cast<std::uint32_t>(o.records.size());
  std::string avih(56, '\0');
  std::string hdrl = Chunk("avih", avih) + StreamList("vids", "H264", 1, 30, count * o.videoChunksPerRecord);
  if (o.textStream) hdrl += StreamList(o.textType, std::string(4, '\0'), o.textScale, o.textRate, count);
  const std::string header = List("hdrl", hdrl);

  // The movie list's chunks; positions are counted from the 'movi' list type.
  struct Entry {
    std::string id;
    std::uint32_t offset;
    std::uint32_t size;
  };
  std::vector<Entry> entries;
  std::string movi = "movi";
  const std::string video(o.videoChunkSize, '\xAB');
  const std::string textId = "01" + o.textTag;
  for (std::uint32_t r = 0; r < count; ++r) {
    std::string group;
    // A 'rec ' list puts 12 bytes (LIST, size, type) before its chunks, so the first chunk lies at
    // 16 instead of 4.
    const std::size_t groupStart = movi.size() + (o.recLists ? 12 : 0);
    for (std::uint32_t v = 0; v < o.videoChunksPerRecord; ++v) {
      entries.push_back({"00dc", static_cast<std::uint32_t>(groupStart + group.size()), o.videoChunkSize});
      group += Chunk("00dc", video);
    }
    if (o.textStream) {
      const std::string& text = o.records[r];
      entries.push_back(
          {textId, static_cast<std::uint32_t>(groupStart + group.size()), static_cast<std::uint32_t>(text.size())});
      std::string chunk = Chunk(textId, text);
      if (o.statedTextSize) {
        std::string stated;
        PutU32(stated, *o.statedTextSize);
        // Overwrites the size behind the four-character id; the text and its index entry keep the
        // real length.
        chunk.replace(4, 4, stated);
      }
      group += chunk;
    }
    movi += o.recLists ? List("rec ", group) : group;
  }

  std::string body = "AVI " + header;
  // Taken before the movie list is appended: 8 bytes of RIFF header precede body, and 8 of LIST
  // header precede 'movi'.
  const std::uint32_t moviTypePos = static_cast<std::uint32_t>(8 + body.size() + 8);
  std::string moviList = Chunk("LIST", movi);
  if (o.hugeListSizes) moviList.replace(4, 4, "\xf0\xff\xff\x7f", 4);
  body += moviList;
  if (o.index) {
    std::string idx1;
    for (const Entry& e : entries) {
      idx1 += e.id;
      PutU32(idx1, 0x10);
      // The first chunk without 'rec ' lists is stored as 4, or as 0 with indexFromFirstChunk;
      // absoluteIndex wins if both are set.
      PutU32(idx1, o.absoluteIndex ? e.offset + moviTypePos : o.indexFromFirstChunk ? e.offset - 4 : e.offset);
      PutU32(idx1, e.size);
    }
    body += Chunk("idx1", idx1);
  }
  std::string file = Chunk("RIFF", body);
  if (o.hugeListSizes) file.replace(4, 4, "\xf0\xff\xff\x7f", 4);
  return file;
}

}  // namespace vizo::test
