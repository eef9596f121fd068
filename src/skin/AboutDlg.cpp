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
      m_context(context),
      m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
  setFixedSize(kWidth, kHeight);
  SetClientIsCaption(true);
  SetBackground(LoadSkinBitmap(2274));
  SetLogo(context.smallLogo, QPoint(5, 5));

  m_product = new CSkinStatic(this, 0);
  m_product->setGeometry(76, 50, 268, 40);
  m_version = new CSkinStatic(this, 0);
  m_version->setGeometry(76, 71, 268, 20);
  for (CSkinStatic* s : {m_product, m_version}) {
    s->SetTextColor(QColor(255, 204, 0));
    s->SetBkColor(QColor(25, 25, 25));
    s->SetFont(context.Font(FontRole::Normal));
    s->SetTransparent(true);  // the two boxes overlap; see the message box
  }

  m_close = new CxSkinButton(this, kIdClose);
  m_close->SetImages(2036, 2037, 2038, 2036, QRect(334, 6, 24, 16));

  m_link = new CxSkinButton(this, kIdLink);
  m_link->SetImages(2275, 2275, 2275, 2275, QRect(88, 88, 250, 20));
  m_link->SetTextColors(QColor(60, 90, 190), QColor(60, 90, 190));
  m_link->setFont(context.Font(FontRole::Normal));
  m_link->setCursor(Qt::PointingHandCursor);
  m_link->hide();
}

void CAboutDlg::SetProduct(const QString& caption, const QString& version, const QString& webAddress) {
  m_product->SetText(caption);
  m_version->SetText(version);
  m_webAddress = webAddress;
  m_link->setText(webAddress);
  m_link->setVisible(!webAddress.isEmpty());
}

void CAboutDlg::showEvent(QShowEvent* event) {
  const QPoint ownerPos = Owner() ? Owner()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  move(ownerPos + QPoint(512 - kWidth / 2, 300 - kHeight / 2));
  CWndBase::showEvent(event);
}

void CAboutDlg::OnCommand(int id) {
  if (id == kIdClose) {
    reject();
  } else if (id == kIdLink && !m_webAddress.isEmpty()) {
    m_opener(QUrl::fromUserInput(m_webAddress));
  }
}

}  // namespace vizo
