#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("VizoViewer");
  QApplication::setOrganizationName("Orvanta");

  QCommandLineParser parser;
  parser.setApplicationDescription("Viewer for the memory card of a two-channel dash camera");
  parser.addHelpOption();
  QCommandLineOption cardOption("card", "Load the card in DIR at start-up.", "DIR");
  parser.addOption(cardOption);
  parser.process(application);
  return 0;
}
