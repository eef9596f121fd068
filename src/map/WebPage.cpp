/*
 * Hands a script call to the attached web page and turns its later reply into a success flag, a
 * value and, on failure, an error text. SetDocument has to attach a page before CallJScript can
 * start anything. The error text sits in a shared string, which the reply can reach only while the
 * bridge still exists.
 */
#include "map/WebPage.h"

#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace vizo {

namespace {

void StoreError(std::string& lastError, const std::string& reason) { lastError = "JSCall Error:\n" + reason; }

}  // namespace

CWebPage::CWebPage() : lastError_(std::make_shared<std::string>()) {}

CWebPage::~CWebPage() = default;

bool CWebPage::SetDocument(QWebEnginePage* page) {
  page_ = page;
  if (!page) StoreError(*lastError_, "NULL pointer");
  return page != nullptr;
}

bool CWebPage::CallJScript(const ScriptCall& call, Done done) {
  if (page_.isNull()) {
    StoreError(*lastError_, "NULL pointer");
    StoreError(*lastError_, "Cannot GetScript");
    return false;
  }
  // The page may answer after this bridge is gone: the callback holds only a weak reference.
  std::weak_ptr<std::string> error = lastError_;
  page_->runJavaScript(QString::fromStdString(ScriptCallText(call)), QWebEngineScript::MainWorld,
                       [error, done = std::move(done)](const QVariant& result) {
                         // A result that is not a map converts to an empty one, so it counts as
                         // neither run nor missing and stores "Cannot run the script".
                         const QVariantMap answer = result.toMap();
                         const bool ran = answer.value(QStringLiteral("ran")).toBool();
                         if (!ran && !answer.value(QStringLiteral("missing")).toBool()) {
                           if (auto text = error.lock()) {
                             const QString reason = answer.value(QStringLiteral("error")).toString();
                             StoreError(*text, reason.isEmpty() ? "Cannot run the script" : reason.toStdString());
                           }
                         }
                         // The callback owns done, so the caller hears the outcome even after the
                         // bridge is gone.
                         if (done) done(ran, answer.value(QStringLiteral("value")));
                       });
  return true;
}

}  // namespace vizo
