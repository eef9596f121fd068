#include "TileServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>
#include <numbers>

namespace vizo::test {

TileServer::TileServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        if (delayMs_ <= 0) {
          Answer(socket);
          return;
        }
        QTimer::singleShot(delayMs_, socket, [this, socket] { Answer(socket); });
      });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

TileSources TileServer::Sources() const {
  const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(Port());
  TileSources sources;
  for (int p = 0; p < 2; ++p) {
    const QString layer = base + QStringLiteral("p%1").arg(p);
    sources[p].road = (layer + QStringLiteral("r/{z}/{x}/{y}.png")).toStdString();
    sources[p].satellite = (layer + QStringLiteral("s/{z}/{x}/{y}.png")).toStdString();
    sources[p].labels = (layer + QStringLiteral("l/{z}/{x}/{y}.png")).toStdString();
    sources[p].roadAttribution = "Test <i>road</i> " + std::to_string(p);
    sources[p].satelliteAttribution = "Test satellite " + std::to_string(p);
  }
  return sources;
}

QColor TileServer::LayerColour(const QString& layer) {
  if (layer == QLatin1String("p0r")) return QColor(58, 110, 102);
  if (layer == QLatin1String("p1r")) return QColor(96, 78, 124);
  if (layer == QLatin1String("p0s") || layer == QLatin1String("p1s")) return QColor(110, 92, 60);
  return Qt::transparent;
}

void TileServer::Answer(QTcpSocket* socket) {
  // Part of a line may arrive first. It stays in the socket, and the next readyRead tries again.
  if (!socket->canReadLine()) return;
  const QList<QByteArray> request = socket->readLine().split(' ');
  socket->readAll();
  // "GET /p0r/3/4/2.png HTTP/1.1" splits into three pieces, of which the second is the path.
  const QString path = request.size() >= 2 ? QString::fromLatin1(request[1]) : QString();
  asked_.insert(path);
  const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QImage tile(256, 256, QImage::Format_ARGB32);
  tile.fill(LayerColour(parts.value(0)));
  if (!parts.value(0).endsWith(QLatin1Char('l'))) {
    // A grid line on the tile's edge and its address, so a screenshot shows where tiles meet.
    QPainter p(&tile);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawRect(0, 0, 255, 255);
    p.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, path);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  tile.save(&buffer, "PNG");
  socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: no-store\r\nConnection: close\r\n");
  socket->write("Access-Control-Allow-Origin: *\r\nContent-Length: " + QByteArray::number(png.size()) + "\r\n\r\n");
  socket->write(png);
  socket->disconnectFromHost();
}

QPoint TileOf(double latitude, double longitude, int zoom) {
  const double n = std::pow(2.0, zoom);
  const double lat = latitude * std::numbers::pi / 180.0;
  // At zoom 1 there are 2 tiles a side, so latitude 0, longitude 0 gives x = floor(0.5 * 2) = 1
  // and, by the same sum, y = 1.
  const int x = static_cast<int>(std::floor((longitude + 180.0) / 360.0 * n));
  const int y = static_cast<int>(std::floor((1.0 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2.0 * n));
  return {x, y};
}

}  // namespace vizo::test
