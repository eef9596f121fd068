#pragma once
// UTF-8 / UTF-16 / code point conversions. File names on Linux are bytes that are usually,
// but not always, UTF-8: the lossless forms keep every stray byte so a name read from the
// card can be cut by characters and still names the same file afterwards.

#include <string>
#include <string_view>

namespace vizo {

bool IsValidUtf8(std::string_view text);

// Code points of text; a byte that is not part of a valid sequence becomes U+DC00 + byte
// (an unpaired surrogate, which valid UTF-8 never yields), and EncodeUtf8Lossless turns it
// back into that byte.
std::u32string DecodeUtf8Lossless(std::string_view text);
std::string EncodeUtf8Lossless(std::u32string_view codePoints);

// For the SQLite boundary. Invalid input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace vizo
