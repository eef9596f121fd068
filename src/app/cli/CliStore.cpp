#include "app/cli/CliCommands.h"

namespace vizo::cli {

void RegisterStoreCommands(CLI::App& /*app*/, CliSelection& /*selection*/) {}

}  // namespace vizo::cli
