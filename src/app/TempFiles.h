#pragma once
// The files the viewer writes into its private temporary folder: the map page with its button
// pictures (written at start-up) and the report page with its pictures (written when a report
// is made). All are removed when the program closes; the folder itself stays.

namespace vizo {

inline constexpr const char* kMapTempFiles[] = {
    "_map.html",           "_small_map.png", "_large_map.png",  "_map_daum.png", "_map_google.png", "_mode_normal.png",
    "_mode_satellite.png", "_scroll_on.png", "_scroll_off.png", "_zoom_in.png",  "_zoom_out.png",
};

inline constexpr const char* kTempFileNames[] = {
    "_map.html",        "_small_map.png",      "_large_map.png",    "_map_daum.png",    "_map_google.png",
    "_mode_normal.png", "_mode_satellite.png", "_scroll_on.png",    "_scroll_off.png",  "_zoom_in.png",
    "_zoom_out.png",    "_blank.gif",          "_dot.gif",          "_footer.gif",      "_info_bg.gif",
    "_memo_bg.gif",     "_top_bg.gif",         "_screen_front.bmp", "_screen_rear.bmp", "_map.bmp",
    "_capture.html",    "_report.html",
};

}  // namespace vizo
