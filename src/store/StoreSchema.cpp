#include "store/StoreSchema.h"

#include "platform/NumText.h"
#include "platform/Utf.h"

namespace vizo::store {

std::u16string RecIdText(double recId) { return Utf8ToUtf16(FormatFixed(recId, 0, 12)); }
std::u16string TimeIndexText(int second) { return Utf8ToUtf16(FormatInt(second, 3)); }
std::u16string ReadIdText(int scanStamp) { return Utf8ToUtf16(FormatInt(scanStamp)); }

std::filesystem::path StoreFilePath(const std::string& cardFolder, const std::string& subPath) {
  std::string path = cardFolder;
  if (!subPath.empty()) path += subPath + "/";
  path += kStoreFileName;
  return path;
}

}  // namespace vizo::store
