#include <QApplication>
#include <QCommandLineParser>

#include "skin/SkinGallery.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("VizoViewer");
  QApplication::setOrganizationName("Orvanta");

  QCommandLineParser parser;
  parser.setApplicationDescription("Viewer for the memory card of a two-channel dash camera");
  parser.addHelpOption();
  QCommandLineOption cardOption("card", "Load the card in DIR at start-up.", "DIR");
  parser.addOption(cardOption);
  QCommandLineOption galleryOption("skin-gallery", "Draw every skinned control and box into OUT.png and exit.",
                                   "OUT.png");
  parser.addOption(galleryOption);
  parser.process(application);
  if (parser.isSet(galleryOption)) return vizo::SaveSkinGallery(parser.value(galleryOption)) ? 0 : 1;
  return 0;
}
