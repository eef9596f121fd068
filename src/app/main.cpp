/*
 * Handles the command line: with --skin-gallery it saves the picture and turns the result into the
 * exit code, 0 for success and 1 for failure; otherwise it prints a notice and returns 1.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/AppVersion.h"
#include "skin/SkinGallery.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(vizo::kProductName);
  QApplication::setOrganizationName("Orvanta");
  QApplication::setApplicationVersion(vizo::kProductVersion);

  QCommandLineParser parser;
  parser.setApplicationDescription("Viewer for the memory card of a two-channel dash camera");
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption galleryOption("skin-gallery", "Draw every skinned control and box into OUT.png and exit.",
                                   "OUT.png");
  parser.addOption(galleryOption);
  // Answers --help, --version and unknown options by itself and ends the process there, so the
  // code below sees only an accepted command line.
  parser.process(application);
  if (parser.isSet(galleryOption)) return vizo::SaveSkinGallery(parser.value(galleryOption)) ? 0 : 1;
  // Say so plainly rather than exit as if something had been shown.
  std::fputs("vizoviewer: this build has no main window yet; try --skin-gallery OUT.png, or vizoviewer-cli\n", stderr);
  return 1;
}
