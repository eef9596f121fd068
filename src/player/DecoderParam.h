#pragma once
// Picture parameters of one video stream's decoder chain, by parameter number.

#include <cstdint>

#include "platform/ResultCodes.h"

namespace vizo {

class IDecoderParam {
 public:
  static constexpr unsigned kBrightnessEnable = 205;
  static constexpr unsigned kBrightnessOffset = 202;  // -150..150 in 8-bit luma steps
  static constexpr unsigned kMirrorEnable = 1101;
  static constexpr unsigned kMirror = 1113;  // 1 mirrored, 0 normal

  virtual ~IDecoderParam() = default;
  virtual HRESULT PutParam(unsigned id, std::int32_t value) = 0;
};

}  // namespace vizo
