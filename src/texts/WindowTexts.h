#pragma once
// Texts that windows keep in tables of their own, outside the main text table, in the same
// language columns (0 Korean, 1 English, 2 short English, 3 Chinese, 4 Russian, 5 unused).

#include "texts/LangTexts.h"

namespace vizo {

// Loading dialog.
struct LoadingTexts {
  LangTexts loading;
  LangTexts nothingFound;
  LangTexts ok;
};
extern const LoadingTexts kLoadingTexts;

// Memo dialog: the title is "%s  (%d / %d)" with titleWord, the over-limit message "%d%s".
// A memo the store would not take is reported in two lines, saveFailed and saveFailedHint.
struct MemoTexts {
  LangTexts titleWord;
  LangTexts overLimit;
  LangTexts ok;
  LangTexts cancel;
  LangTexts saveFailed;
  LangTexts saveFailedHint;
};
extern const MemoTexts kMemoTexts;

// Graph strip: questions when a marker is clicked.
struct BookmarkQuestions {
  LangTexts create;
  LangTexts remove;
};
extern const BookmarkQuestions kBookmarkQuestions;

// Frame capture: the completion message and its two buttons.
struct CaptureTexts {
  LangTexts complete;
  LangTexts openFolder;
  LangTexts close;
};
extern const CaptureTexts kCaptureTexts;

// Skinned message box button captions.
struct MessageBoxCaptions {
  LangTexts ok;
  LangTexts cancel;
  LangTexts yes;
  LangTexts no;
};
extern const MessageBoxCaptions kMessageBoxCaptions;

// Hour, minute and second units of recording titles and the report title.
struct TimeUnits {
  LangTexts hour;
  LangTexts minute;
  LangTexts second;
};
extern const TimeUnits kTimeUnits;

// The export menu of a recording (a list row, the video) and what its two commands report.
struct ExportTexts {
  LangTexts exportTrack;
  LangTexts exportClip;
  LangTexts trackFilter;  // the file dialog's filter names, then " (*.gpx)" and so on
  LangTexts trackWritten;
  LangTexts trackFailed;
  LangTexts noPositions;
};
extern const ExportTexts kExportTexts;

// The clip dialog: from and to with buttons that take the seek bar's second, the progress of
// the write, and what was written ("%s" the file, then the range written).
struct ClipTexts {
  LangTexts title;
  LangTexts from;
  LangTexts to;
  LangTexts seekBar;
  LangTexts save;
  LangTexts cancel;
  LangTexts close;
  LangTexts writing;
  LangTexts written;
  LangTexts cancelled;
  LangTexts failed;
  LangTexts badRange;
  LangTexts videoFilter;
};
extern const ClipTexts kClipTexts;

// The clip dialog's words for a recording whose rear camera writes a file of its own, and for
// a clip that goes on into the next recording of a trip.
struct ClipRearTexts {
  LangTexts oneFile;        // the check box: both cameras' video in one clip file
  LangTexts rearMissing;    // the rear file is gone: the front alone was written
  LangTexts rearEmpty;      // the rear file holds nothing of the range: the front alone
  LangTexts joined;         // before the next recording's name
  LangTexts rearNotJoined;  // the front goes on into the next recording, which has no rear file
};
extern const ClipRearTexts kClipRearTexts;

// The message shown while the report is prepared for printing.
extern const LangTexts kPrintWaitText;

// The card's time offset: the item of a recording's menu that opens its dialog, the dialog's
// field with the form it takes, what the offset does, the selected recording's time by the
// camera's clock and as it would show, and why an offset was not taken.
struct TimeOffsetTexts {
  LangTexts menuItem;
  LangTexts title;
  LangTexts offset;
  LangTexts form;
  LangTexts explanation;
  LangTexts cameraTime;
  LangTexts shownAs;
  LangTexts ok;
  LangTexts cancel;
  LangTexts reset;
  LangTexts badOffset;
  LangTexts notStored;
};
extern const TimeOffsetTexts kTimeOffsetTexts;

}  // namespace vizo
