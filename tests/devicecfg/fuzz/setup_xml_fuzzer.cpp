// Feeds arbitrary bytes to the settings file reader as the text of setup.xml, over the
// defaults the configuration dialog starts from; whatever was read must write out again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devicecfg/DeviceSetup.h"
#include "devicecfg/SetupXml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vizo::DeviceSetup setup;
  vizo::OfferConfigDialogItems(setup);
  setup.ResetToDefaults(false);
  vizo::SetupReadError error;
  vizo::ParseSetupXML(std::string_view(reinterpret_cast<const char*>(data), size), setup, &error);
  vizo::SetupXmlText(setup);
  return 0;
}
