#include "app/ViewerApp.h"

int main(int argc, char** argv) { return vizo::RunViewer(argc, argv); }
