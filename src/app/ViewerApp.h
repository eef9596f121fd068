#pragma once
// The desktop program from start to end: one instance per user, its private temporary folder,
// the UI language, the main window run until the user closes it.

namespace vizo {

int RunViewer(int argc, char** argv);

}  // namespace vizo
