#pragma once
// Start-up of the embedded browser (Qt WebEngine) that the map and print windows show: what
// must be set before the application object. Qt only, so the program can do it without
// loading the browser's libraries, which come later with the browser's module.

namespace vizo {

// The environment variable that turns Chromium's sandbox off for this process when it is "1":
// the sandbox cannot start as root or in some containers, where the tests run.
inline constexpr const char* kNoSandboxVariable = "VIZO_WEBENGINE_NO_SANDBOX";

// Call once before the application object is made: shares OpenGL contexts, as WebEngine needs,
// and passes a request for no sandbox on to WebEngine. Nothing else is changed, so a user's own
// sandbox setting stays in force. Returns false when the browser cannot start: as root Chromium
// refuses to run with its sandbox and ends the whole process, so the caller must then do
// without its browser windows.
bool PrepareWebEngine();

// The OpenGL context the browser shares with the windows costs a good part of the application
// object's set-up (the GL driver is loaded and asked for its configurations), and only the
// browser needs it. Called after PrepareWebEngine() and before the application object is made,
// the context is reserved but not made; MakeSharedGlContext() makes it, before the first
// browser view. Without this call WebEngine makes it within the application object's set-up.
void DeferSharedGlContext();
// Makes the reserved context (once; nothing when none was reserved). Returns whether the shared
// context is ready for the browser.
bool MakeSharedGlContext();

// Why the browser windows are off, for the terminal, when PrepareWebEngine returned false.
const char* WebEngineUnavailableText();

}  // namespace vizo
