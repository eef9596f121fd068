#pragma once
// The about box: product caption, version and the maker's web address as a link.

#include "platform/WndBase.h"
#include "skin/SkinContext.h"

#include <QUrl>
#include <functional>

namespace vizo {

class CxSkinButton;
class CSkinStatic;

class CAboutDlg : public CWndBase {
  Q_OBJECT
 public:
  enum ControlIds { kIdLink = 1043, kIdClose = 1065 };
  using UrlOpener = std::function<void(const QUrl&)>;

  CAboutDlg(QWidget* owner, const SkinContext& context);

  void SetProduct(const QString& caption, const QString& version, const QString& webAddress);
  // Replaces the desktop's browser (tests).
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

  void OnCommand(int id) override;
  CxSkinButton* LinkButton() const { return link_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SkinContext context_;
  QString webAddress_;
  CSkinStatic* product_ = nullptr;
  CSkinStatic* version_ = nullptr;
  CxSkinButton* close_ = nullptr;
  CxSkinButton* link_ = nullptr;
  UrlOpener opener_;
};

}  // namespace vizo
