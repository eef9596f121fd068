#pragma once
// The report's picture files: frames and the map as 24-bit BMP, and the page's artwork as GIF,
// drawn here in the dashboard's colours for a white sheet of paper.

#include <QImage>
#include <filesystem>
#include <string>

namespace vizo {

// Writes the image as a 24-bit BMP file; false, with the reason in error, when it could not.
bool SaveBmp24(const QImage& image, const std::filesystem::path& file, std::string* error = nullptr);

struct ReportArtFile {
  const char* name;
  int width;
  int height;
  QImage (*draw)(int width, int height);  // the picture, transparent where the page shows through
};
// "_blank.gif", "_dot.gif", "_info_bg.gif", "_memo_bg.gif", "_footer.gif", "_top_bg.gif".
extern const ReportArtFile kReportArtFiles[6];

// Writes the six GIF files into the folder, replacing older ones; false, with the reason in
// error, when one of them could not be written.
bool WriteReportArt(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace vizo
