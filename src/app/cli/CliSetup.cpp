// vizoviewer-cli setup read | normalize: the camera's settings file as the configuration
// dialog reads and writes it.

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/CliCommands.h"
#include "devicecfg/ConfigRules.h"
#include "devicecfg/DeviceSetup.h"
#include "devicecfg/SetupXml.h"

namespace vizo::cli {
namespace {

// Loads a file into the setup; unreadable or malformed input ends the command, an empty file
// leaves the defaults as the viewer does.
void LoadInto(const std::filesystem::path& file, DeviceSetup& setup) {
  // The reason for a failed load decides the outcome: an empty file is only a notice and returns
  // normally, while the other kinds throw with kExitUsage. The notice goes to standard error,
  // which keeps it out of the rows or XML on standard output.
  SetupReadError error;
  if (LoadSetupXML(file, setup, &error)) return;
  switch (error.kind) {
    case SetupReadFailure::Empty:
      std::cerr << "vizoviewer-cli: " << file.string() << " is empty; defaults kept\n";
      return;
    case SetupReadFailure::Malformed:
      throw CliError(kExitUsage, file.string() + " is not well-formed XML: " + error.detail);
    default:
      throw CliError(kExitUsage, "cannot read " + file.string());
  }
}

// A setup as the configuration dialog holds it before loading a file.
DeviceSetup DialogSetup() {
  // Both commands start from this state and load the file over it, so their results rest on the
  // same defaults.
  DeviceSetup setup;
  OfferConfigDialogItems(setup);
  setup.ResetToDefaults(false);
  return setup;
}

int RunRead(const std::string& folder) {
  // With the error_code overload a failed query yields false instead of throwing, so it is
  // reported as a missing folder too.
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) throw CliError(kExitUsage, "folder not found: " + folder);
  DeviceSetup setup = DialogSetup();
  LoadInto(std::filesystem::path(folder) / "setup.xml", setup);
  // The cast relies on the SetupItem values running from 0 to kSetupItemCount - 1 without gaps.
  for (std::size_t i = 0; i < kSetupItemCount; ++i) {
    const auto item = static_cast<SetupItem>(i);
    std::cout << SetupItemName(item) << '\t' << LineField(setup.get(item)) << '\n';
  }
  return kExitOk;
}

int RunNormalize(const std::string& in, const std::string& out) {
  DeviceSetup setup = DialogSetup();
  // "-" skips loading, so the defaults themselves are written. For a real path the file check
  // comes first, because opening a FIFO could block.
  if (in != "-") {
    RequireInputFile(in);
    LoadInto(in, setup);
  }
  // Checked before either kind of output, so a setup that cannot be written leaves both standard
  // output and OUT untouched.
  if (const std::optional<std::string> problem = SetupWriteProblem(setup)) {
    throw CliError(kExitFailed, "not written: " + *problem);
  }
  if (out == "-") {
    std::cout << SetupXmlText(setup) << std::flush;
    return kExitOk;
  }
  std::string error;
  if (!SaveSetupXML(setup, out, &error)) throw CliError(kExitFailed, "cannot write " + out + ": " + error);
  return kExitOk;
}

}  // namespace

void RegisterSetupCommands(CLI::App& app, CliSelection& selection) {
  CLI::App* setup = app.add_subcommand("setup", "The camera's settings file setup.xml");
  // "setup" without read or normalize is a parse error, which main turns into kExitUsage.
  setup->require_subcommand(1);
  {
    auto folder = std::make_shared<std::string>();
    CLI::App* read = setup->add_subcommand(
        "read",
        "Load FOLDER/setup.xml over the defaults as the configuration dialog does and print every item as "
        "key<TAB>value");
    read->add_option("FOLDER", *folder, "The configuration folder")->required();
    read->callback([&selection, folder] { selection.run = [folder] { return RunRead(*folder); }; });
  }
  {
    // Shared because parsing fills the strings and RunNormalize reads them later, after this
    // function's locals are gone.
    auto in = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    CLI::App* normalize = setup->add_subcommand(
        "normalize", "Load IN over the defaults (IN '-' for none) and write it as the viewer writes setup.xml");
    normalize->add_option("IN", *in, "The settings file to read, or - for the defaults only")->required();
    normalize->add_option("OUT", *out, "The file to write, or - for standard output")->required();
    normalize->callback([&selection, in, out] { selection.run = [in, out] { return RunNormalize(*in, *out); }; });
  }
}

}  // namespace vizo::cli
