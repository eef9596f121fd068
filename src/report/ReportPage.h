#pragma once
// The one-page report of the current moment: an HTML page written as UTF-16 little-endian text
// with a byte-order mark and line feeds, the way the browser's print view reads it. Every text
// that comes from the card (the recording's name, the memo) is made safe for HTML first.

#include <filesystem>
#include <string>
#include <string_view>

#include "drivedata/SensorTrack.h"

namespace vizo {

struct ReportValues {
  std::string name;         // "%s.%s" of the open recording (empty without one)
  int positionSeconds = 0;  // whole seconds of the playback position
  int videoChannels = 0;    // of the open recording; 0 without one
  bool gPresent = false;    // the track has G-sensor rows
  bool gpsPresent = false;  // the track has positions and this second has a fix
  bool mapPicture = true;   // "_map.bmp" was written; without it the map cell reads "No Map"
  SensorSample sample;      // the current second's rows
  std::string memo;         // the recording's memo as the memo box shows it
  int languageIndex = 1;    // 0 Korean labels, any other English
  int localYear = 2000;     // the computer's current local year (the century of short names)
  // "YYYY-MM-DD hh:mm:ss": the recording's start moved by the card's time offset, or another
  // camera's start; when set, the title's time comes from it instead of the name.
  std::string startClock;
};

// "&", "<", ">" and '"' as character entities.
std::string HtmlSafe(std::string_view text);

// The memo cell: made safe, then (when not empty) each line break, CR LF or a lone LF, becomes
// "<br>" and each space "&nbsp;".
std::string MemoHtml(std::string_view memo);

// The title line with its line feed, from the recording name's date and time characters; empty
// for a name of no known length.
std::string ReportTitle(std::string_view name, int languageIndex, int localYear, int positionSeconds);
// The same from a "YYYY-MM-DD hh:mm:ss" start.
std::string ReportTitleAt(std::string_view startClock, int languageIndex, int positionSeconds);

// The page as UTF-8 text with LF line ends.
std::string ReportPageText(const ReportValues& values);

// The page's file bytes: FF FE, then the text in UTF-16 little-endian.
std::string ReportPageBytes(const ReportValues& values);

// Writes the page file, replacing an older one; false, with the reason in error, when it could
// not be written.
bool WriteReportPage(const std::filesystem::path& file, const ReportValues& values, std::string* error = nullptr);

}  // namespace vizo
