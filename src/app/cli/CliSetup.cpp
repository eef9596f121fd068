#include "app/cli/CliCommands.h"

namespace vizo::cli {

void RegisterSetupCommands(CLI::App& /*app*/, CliSelection& /*selection*/) {}

}  // namespace vizo::cli
