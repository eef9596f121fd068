#include <iostream>

#include "app/AppVersion.h"
#include "app/cli/CliCommands.h"
#include "platform/FileText.h"

namespace vizo::cli {

void RequireInputFile(const std::string& path) {
  switch (CheckInputFile(path)) {
    case InputFile::Readable:
      return;
    case InputFile::Missing:
      throw CliError(kExitUsage, "file not found: " + path);
    case InputFile::NotRegular:
      throw CliError(kExitUsage, "not a regular file: " + path);
    case InputFile::Unreadable:
      throw CliError(kExitUsage, "cannot read " + path + ": permission denied");
  }
}

std::string LineField(std::string_view text) {
  std::string field;
  field.reserve(text.size());
  for (const char c : text) {
    // Compared as unsigned, bytes from 0x80 up, as in UTF-8 text, are copied unchanged instead of
    // counting as negative and being escaped. Byte 0x1b splits into 1 and b and becomes \x1b.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        field += "\\\\";
        break;
      case '\t':
        field += "\\t";
        break;
      case '\n':
        field += "\\n";
        break;
      case '\r':
        field += "\\r";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          constexpr char kHex[] = "0123456789abcdef";
          field += "\\x";
          field += kHex[byte >> 4];
          field += kHex[byte & 0xf];
        } else {
          field += c;
        }
    }
  }
  return field;
}

}  // namespace vizo::cli

using namespace vizo::cli;

int main(int argc, char** argv) {
  CLI::App app{"VizoViewer command-line tool: the viewer's card, store, player and setup work without a window"};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show help for every command");
  app.set_version_flag("--version", std::string(vizo::kProductName) + " " + vizo::kProductVersion);
  CliSelection selection;
  RegisterStoreCommands(app, selection);
  RegisterPlayerCommands(app, selection);
  RegisterTrackCommands(app, selection);
  RegisterClipCommands(app, selection);
  RegisterSetupCommands(app, selection);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    app.exit(error);
    return kExitUsage;
  }
  if (!selection.run) {
    std::cerr << app.help();
    return kExitUsage;
  }
  try {
    return selection.run();
  } catch (const CliError& error) {
    std::cerr << "vizoviewer-cli: " << error.what() << '\n';
    return error.exitCode();
  } catch (const std::exception& error) {
    std::cerr << "vizoviewer-cli: " << error.what() << '\n';
    return kExitFailed;
  }
}
