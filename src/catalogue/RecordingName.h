#pragma once
// The camera's file names: which names are recordings, their kind and their RecId.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/RecEntry.h"

namespace vizo {

enum class NameForm { A, B, BH, C, D, E };

struct RecordingName {
  NameForm form;
  std::int8_t kind;
  std::string idText;  // the text RecId is read from
  double recId;
};

// Classifies a file name (UTF-8, lengths and positions counted in characters);
// nothing when the name is not one of the camera's recording names.
std::optional<RecordingName> ClassifyRecordingName(std::string_view fileName);

// The name without its last four characters (the dot and a three-letter extension).
std::string BaseNameOf(std::string_view fileName);

// The acceptance and duplicate rules of one folder: true when fileName is a recording name
// and does not repeat the folder's previous accepted name (rememberedBase, which it updates;
// start each folder with it empty). A name starting with "H" is remembered without the "H".
bool AcceptRecordingFile(std::string_view fileName, std::string& rememberedBase);

// The table entry of an accepted file of folder subPath ("" for the card folder).
// Nothing when the name is not a recording name.
std::optional<RecEntry> MakeRecEntry(const std::string& subPath, std::string_view fileName);

// Gives every entry whose RecId another entry of the same folder holds a store key of its
// own, so two recordings of one second never share a memo or bookmarks. Entries whose RecId
// is theirs alone keep the plain key.
void AssignStoreKeys(std::span<RecEntry> table);

}  // namespace vizo
