#include "app/cli/CliCommands.h"

namespace vizo::cli {

void RegisterPlayerCommands(CLI::App& /*app*/, CliSelection& /*selection*/) {}

}  // namespace vizo::cli
