/*
 * Builds a fixed-size box of skinned texts and buttons, takes its contents through SetProduct and
 * places itself each time it is shown. Button presses arrive as ids in OnCommand, which closes the
 * box or hands the stored address to opener_. That function starts out as the desktop's browser
 * and can be replaced from outside.
 */
#include "skin/AboutDlg.h"

#include "skin/SkinImages.h"
#include "skin/SkinStatic.h"
#include "skin/xSkinButton.h"

#include <QDesktopServices>

namespace vizo {

namespace {
constexpr int kWidth = 364, kHeight = 148;
}

CAboutDlg::CAboutDlg(QWidget* owner, const SkinContext& context)
    : CWndBase(owner, Kind::TopLevel),
      context_(context),
      opener_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setFixedSize(kWidth, kHeight);
  SetClientIsCaption(true);
  SetBackground(LoadSkinBitmap(2274));
  SetLogo(context.smallLogo, QPoint(5, 5));

  product_ = new CSkinStatic(this, 0);
  product_->setGeometry(76, 50, 268, 40);
  version_ = new CSkinStatic(this, 0);
  version_->setGeometry(76, 71, 268, 20);
  for (CSkinStatic* s : {product_, version_}) {
    s->SetTextColor(QColor(255, 204, 0));
    s->SetBkColor(QColor(25, 25, 25));
    s->SetFont(context.Font(FontRole::Normal));
    s->SetTransparent(true);  // the two boxes overlap; see the message box
  }

  close_ = new CxSkinButton(this, kIdClose);
  close_->SetImages(2036, 2037, 2038, 2036, QRect(334, 6, 24, 16));

  link_ = new CxSkinButton(this, kIdLink);
  link_->SetImages(2275, 2275, 2275, 2275, QRect(88, 88, 250, 20));
  link_->SetTextColors(QColor(60, 90, 190), QColor(60, 90, 190));
  link_->setFont(context.Font(FontRole::Normal));
  link_->setCursor(Qt::PointingHandCursor);
  // Stays hidden until SetProduct brings an address that is not empty.
  link_->hide();
}

void CAboutDlg::SetProduct(const QString& caption, const QString& version, const QString& webAddress) {
  product_->SetText(caption);
  version_->SetText(version);
  webAddress_ = webAddress;
  link_->setText(webAddress);
  link_->setVisible(!webAddress.isEmpty());
}

void CAboutDlg::showEvent(QShowEvent* event) {
  const QPoint ownerPos = Owner() ? Owner()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  // Centres the box on a 1024 x 600 owner: 512 - 182 = 330 across and 300 - 74 = 226 down from its
  // top-left corner. Without an owner the same offset counts from the screen's origin.
  move(ownerPos + QPoint(512 - kWidth / 2, 300 - kHeight / 2));
  CWndBase::showEvent(event);
}

void CAboutDlg::OnCommand(int id) {
  if (id == kIdClose) {
    reject();
  } else if (id == kIdLink && !webAddress_.isEmpty()) {
    // fromUserInput adds a scheme to an address that has none, so a bare host name still opens.
    opener_(QUrl::fromUserInput(webAddress_));
  }
}

}  // namespace vizo
