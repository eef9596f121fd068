#pragma once
// A tile server on the loopback interface for tests and benchmarks: answers "/<layer>/z/x/y.png"
// with a generated 256 x 256 picture in the layer's colour and remembers every path asked for.

#include <QColor>
#include <QSet>
#include <QString>
#include <QTcpServer>

#include "map/MapSources.h"

namespace vizo::test {

class TileServer : public QObject {
  Q_OBJECT
 public:
  TileServer();
  quint16 Port() const { return server_.serverPort(); }
  // Sources for both providers pointing here: layers p0r, p0s, p0l, p1r, p1s, p1l.
  TileSources Sources() const;
  // The colour the tiles of a layer are filled with (labels are transparent).
  static QColor LayerColour(const QString& layer);
  bool Asked(const QString& path) const { return asked_.contains(path); }
  int Count() const { return static_cast<int>(asked_.size()); }
  QSet<QString> AskedPaths() const { return asked_; }
  // Every answer from now on comes this long after its request, as from a server far away.
  void SetDelayMs(int ms) { delayMs_ = ms; }

 private:
  void Answer(class QTcpSocket* socket);
  QTcpServer server_;
  QSet<QString> asked_;
  int delayMs_ = 0;
};

// The tile x and y that hold a position at a zoom (Web Mercator, as the map's tiles are cut).
QPoint TileOf(double latitude, double longitude, int zoom);

}  // namespace vizo::test
