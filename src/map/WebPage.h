#pragma once
// Calls the script functions of a page by name with text arguments. Every argument reaches the
// page as a string literal, so no value can change what the script does. The browser runs
// scripts on its own time: the outcome arrives later, through the caller's callback.

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>

#include "map/MapViewState.h"

class QWebEnginePage;

namespace vizo {

class CWebPage {
 public:
  // ran: the page had the function and it returned; value: what it returned.
  using Done = std::function<void(bool ran, const QVariant& value)>;

  CWebPage();
  ~CWebPage();
  CWebPage(const CWebPage&) = delete;
  CWebPage& operator=(const CWebPage&) = delete;

  // Takes the page whose document later calls go to; nullptr detaches ("NULL pointer").
  bool SetDocument(QWebEnginePage* page);
  bool HasDocument() const { return !page_.isNull(); }

  // Starts the call. false at once (and no callback) when no page is attached; otherwise true,
  // and done, when given, hears whether the function ran. A missing function is no error.
  bool CallJScript(const ScriptCall& call, Done done = {});

  // The last failure, "JSCall Error:\n" and the reason; never shown to the user.
  std::string LastError() const { return *lastError_; }

 private:
  QPointer<QWebEnginePage> page_;
  std::shared_ptr<std::string> lastError_;
};

}  // namespace vizo
