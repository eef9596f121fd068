#pragma once
// A main window stand-in holding a real list panel at its place, with a fake host.

#include "catalogue/RecListDlg.h"
#include "skin/IconListBox.h"
#include "support/FakeRecListHost.h"

#include <QImage>
#include <QList>
#include <QStringList>

namespace vizo::test {

struct PanelWindow {
  explicit PanelWindow(int language = 1) {
    main.resize(1024, 600);
    SkinContext context;
    context.languageIndex = language;
    panel = new CRecListDlg(&main, &host, context);
    panel->move(819, 73);
    main.show();
  }

  void Fill(std::vector<RecEntry> table) {
    host.table = std::move(table);
    panel->FillList(host.ascending);
  }

  // The visible list's item texts, kind digit included.
  QStringList Rows() const {
    QStringList rows;
    const CIconListBox* list = panel->VisibleList();
    for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
    return rows;
  }

  // Rows on screen whose text is drawn in white (the others are grey, at most 128).
  QList<int> WhiteRows() const {
    const CIconListBox* list = panel->VisibleList();
    const QImage shot = list->viewport()->grab().toImage();
    QList<int> white;
    for (int row = 0; row < list->count(); ++row) {
      const QRect text = list->visualItemRect(list->item(row)).adjusted(CIconListBox::kIconWidth + 6, 1, -2, -1);
      int brightest = 0;
      for (int y = std::max(0, text.top()); y <= std::min(shot.height() - 1, text.bottom()); ++y) {
        for (int x = std::max(0, text.left()); x <= std::min(shot.width() - 1, text.right()); ++x) {
          const QRgb p = shot.pixel(x, y);
          brightest = std::max({brightest, qRed(p), qGreen(p), qBlue(p)});
        }
      }
      if (brightest >= 230) white << row;
    }
    return white;
  }

  CFakeRecListHost host;  // outlives the panel, which the main window deletes
  QWidget main;
  CRecListDlg* panel;
};

}  // namespace vizo::test
