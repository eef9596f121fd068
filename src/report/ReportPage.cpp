#include "report/ReportPage.h"

#include <array>
#include <initializer_list>

#include "platform/AtomicFile.h"
#include "platform/NumText.h"
#include "platform/Utf.h"
#include "texts/WindowTexts.h"

namespace vizo {
namespace {

// The views may point into temporary strings built in the argument list. These live until the call
// is over, and the text is copied here, so callers must not keep the list for later.
void Lines(std::string& page, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    page += line;
    page += '\n';
  }
}

// Builds a new string in one pass, so inserted text is not searched again. The searched text must
// not be empty: it would be found at the same place without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, at)) {
    out.append(text, at, hit - at);
    out += to;
    at = hit + from.size();
  }
  out.append(text, at);
  text = std::move(out);
}

// The cell argument is the attribute text of the opening tag and goes in unescaped, so it must be
// fixed markup.
std::string LabelLine(std::string_view cell, std::string_view korean, std::string_view english, int languageIndex) {
  std::string line = "<td ";
  line += cell;
  line += "><img src=\"./_dot.gif\" width=\"9\" height=\"9\" align=\"absmiddle\"> ";
  line += languageIndex == kLanguageKorean ? korean : english;
  line += "</td>";
  return line;
}

// Characters first..last (inclusive) of the name, made safe for the page.
std::string Part(const std::u32string& name, std::size_t first, std::size_t last) {
  // Positions count characters, not bytes, and escaping comes after the cut so that an entity is
  // neither counted nor split. The first position must lie within the name, or substr throws;
  // ReportTitle checks the length before it calls.
  return HtmlSafe(EncodeUtf8Lossless(std::u32string_view(name).substr(first, last - first + 1)));
}

}  // namespace

// One pass over the bytes, so the "&" of an entity just written is not escaped again. The bytes of
// a multi-byte UTF-8 character are all 0x80 or above and pass through unchanged.
std::string HtmlSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string MemoHtml(std::string_view memo) {
  // Escaping has to come first, or the "<br>" tags added below would show up as text. A memo of "a
  // b", CR LF, "<c" ends as "a&nbsp;b<br>&lt;c".
  std::string html = HtmlSafe(memo);
  if (html.empty()) return html;
  // The pair goes before the lone line feed; the other way round, a carriage return would stay in
  // front of each tag.
  ReplaceAll(html, "\r\n", "<br>");
  // A memo typed here has bare line feeds; they break the line just the same.
  ReplaceAll(html, "\n", "<br>");
  ReplaceAll(html, " ", "&nbsp;");
  return html;
}

namespace {

// Year (with the century for the short forms), month, day, hour, minute, second.
std::string TitleOf(const std::array<std::string, 6>& parts, const std::string& century, int languageIndex,
                    int positionSeconds) {
  const bool korean = languageIndex == kLanguageKorean;
  std::string title = "<strong>&nbsp;" + century + parts[0];
  if (korean)
    title += "년 " + parts[1] + "월 " + parts[2] + "일";
  else
    title += " / " + parts[1] + " / " + parts[2];
  title += "&nbsp;-&nbsp;" + parts[3] + std::string(kTimeUnits.hour.in(languageIndex));
  title += "&nbsp;" + parts[4] + std::string(kTimeUnits.minute.in(languageIndex));
  title += "&nbsp;" + parts[5] + std::string(kTimeUnits.second.in(languageIndex));
  title += "&nbsp;(" + FormatInt(positionSeconds / 60, 2) + ":" + FormatInt(positionSeconds % 60, 2) + ")";
  title += "&nbsp;</strong>\n";
  return title;
}

}  // namespace

std::string ReportTitle(std::string_view name, int languageIndex, int localYear, int positionSeconds) {
  const std::u32string chars = DecodeUtf8Lossless(name);
  std::array<std::string, 6> parts;
  std::string century;
  if (chars.size() == 22) {
    parts = {Part(chars, 0, 3),  Part(chars, 4, 5),   Part(chars, 6, 7),
             Part(chars, 9, 10), Part(chars, 11, 12), Part(chars, 13, 14)};
  } else if (chars.size() == 20) {
    const std::size_t o = chars[0] == U'H' ? 1 : 0;
    century = FormatInt(localYear / 100, 2);
    parts = {Part(chars, o, o + 1),     Part(chars, o + 2, o + 3),  Part(chars, o + 4, o + 5),
             Part(chars, o + 7, o + 8), Part(chars, o + 9, o + 10), Part(chars, o + 11, o + 12)};
  } else {
    return {};
  }
  return TitleOf(parts, century, languageIndex, positionSeconds);
}

std::string ReportTitleAt(std::string_view startClock, int languageIndex, int positionSeconds) {
  if (startClock.size() != 19) return {};
  const auto part = [&startClock](std::size_t from, std::size_t count) {
    return HtmlSafe(startClock.substr(from, count));
  };
  return TitleOf({part(0, 4), part(5, 2), part(8, 2), part(11, 2), part(14, 2), part(17, 2)}, {}, languageIndex,
                 positionSeconds);
}

std::string ReportPageText(const ReportValues& v) {
  const int lang = v.languageIndex;
  const bool twoCameras = v.videoChannels >= 2;
  std::string page;
  Lines(
      page,
      {R"(<body scroll="no" style="margin: 0px 0px 0px 0px">)",
       R"(<table style="width: 615px; height: 10px; word-break:break-all;border:1px solid #000" border="0" cellpadding="0" cellspacing="0" align="center">)"});
  if (!twoCameras) Lines(page, {"<caption><br><br><br></caption>"});
  Lines(page, {R"(<tr><td style="font-size:14px;color:#000000" align="center" height="40">)"});
  page += v.startClock.empty() ? ReportTitle(v.name, lang, v.localYear, v.positionSeconds)
                               : ReportTitleAt(v.startClock, lang, v.positionSeconds);
  Lines(
      page,
      {"</td></tr>", "<tr>", R"(<td align="center">)",
       R"(<table border="0" align="center" cellpadding="3" cellspacing="3" style="padding:1px; border:1px solid #000">)"});
  if (twoCameras) {
    Lines(page, {"<tr>", R"(<td align="center" colspan="2" valign="center" >)",
                 R"(<img src="./_screen_front.bmp" style="width:440px">)", "</td>", "</tr>", "<tr>",
                 R"(<td align="center" colspan="2" valign="center" >)",
                 R"(<img src="./_screen_rear.bmp" style="width:240px">)"});
  } else {
    Lines(page,
          {"<tr>", R"(<td align="center" colspan="2">)", R"(<img src="./_screen_front.bmp" style="width: 600px">)"});
  }
  Lines(
      page,
      {"</td>", "</tr>", "<tr>", R"(<td width="292" height="453" align="center" valign="top">)",
       R"(<table width="287" border="0" align="center" cellpadding="0" cellspacing="0">)", "<tr>",
       R"(<td width="287" height="175" align="left" valign="top">)",
       R"(<div style="position:relative;top:20;left:10;z-index:2">)",
       R"(<div style="position:absolute; height: 100px; left: 2px; top: 8px; width: 266px;">)",
       R"(<table width="257" height="126" border="0" align="center" valign="top" style="font-size:12px;color:#000000;">)",
       "<tr>"});
  Lines(page, {LabelLine(R"(width="80" height="20")", "충격값", "G-Value", lang)});
  if (v.gPresent) {
    Lines(page, {R"(<td width="167" bgcolor="#E7E7E7"> X ()" + FormatInt(v.sample.g.x) + "),&nbsp;&nbsp;Y (" +
                 FormatInt(v.sample.g.y) + "),&nbsp;&nbsp;Z (" + FormatInt(v.sample.g.z) + ")</td>"});
  } else {
    Lines(page, {R"(<td width="167" bgcolor="#E7E7E7"> No Sensor Info</span></td>)"});
  }
  const std::string noGps = "<td>No GPS Info</td>";
  Lines(page,
        {"</tr>", "<tr>", LabelLine(R"(height="30")", "위도", "Latitude", lang),
         v.gpsPresent ? "<td>" + FormatFixed(v.sample.position.latitude, 6) + "</td>" : noGps, "</tr>", "<tr>",
         LabelLine(R"(height="30")", "경도", "Longitude", lang),
         v.gpsPresent ? R"(<td bgcolor="#E7E7E7">)" + FormatFixed(v.sample.position.longitude, 6) + "</td>" : noGps,
         "</tr>", "<tr>", LabelLine(R"(height="30")", "속도", "Speed", lang),
         v.gpsPresent ? "<td>" + FormatInt(v.sample.speed) + " km/h</td>" : noGps});
  Lines(page,
        {"</tr>", "</table>", "</div>", "</div>", R"(<img src="./_info_bg.gif" width="286" height="166">)", "</td>",
         "</tr>", "<tr>", R"(<td height="4" width="287"><img src="./_blank.gif" width="10" height="4"></td>)", "</tr>",
         "<tr>", R"(<td width="287" height="250" align="left" valign="top">)",
         R"(<div style="position:relative;top:20;left:10;z-index:3">)",
         R"(<div style="position:absolute; height: 100px; left: 2px; top: 10px; width: 266px;">)",
         R"(<table width="264" border="0" cellpadding="7" cellspacing="2" style="font-size:12px;color:#000000;">)",
         "<tr>", R"(<td height="250" colspan="2" align="left" valign="top">)"});
  page += MemoHtml(v.memo);
  Lines(page,
        {"</td>", "</tr>", "</table>", "</div>", "</div>", R"(<img src="./_memo_bg.gif" width="286">)", "</td>",
         "</tr>", "</table>", "</td>", R"(<td width="301" align="left" style="width: 300px; text-align: center">)",
         v.gpsPresent && v.mapPicture ? R"(<img src="./_map.bmp">)" : "No Map", "</td>", "</tr>", "</table>", "</td>",
         "</tr>", "</table>", "</body>"});
  return page;
}

std::string ReportPageBytes(const ReportValues& values) {
  const std::u16string text = Utf8ToUtf16(ReportPageText(values));
  std::string bytes = "\xFF\xFE";
  // Two bytes for each UTF-16 unit, plus the mark. A character beyond U+FFFF is already two units
  // in the text, so the sum holds for it too.
  bytes.reserve(2 + text.size() * 2);
  for (char16_t unit : text) {
    // Low byte first, to match the FF FE mark: U+B144 is written as 44 B1.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

bool WriteReportPage(const std::filesystem::path& file, const ReportValues& values, std::string* error) {
  return WriteFileAtomically(file, ReportPageBytes(values), error);
}

}  // namespace vizo
