#include "app/cli/CliCommands.h"

namespace vizo::cli {

void RegisterTrackCommands(CLI::App& /*app*/, CliSelection& /*selection*/) {}

}  // namespace vizo::cli
