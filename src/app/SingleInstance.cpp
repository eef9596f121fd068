#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>

namespace vizo {

namespace {

constexpr int kRequestWaitMs = 3000;  // a peer that does not finish its line by then is dropped

// Only the same user may ask; the folder's mode already keeps others out, this is a second
// lock on the same door.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  const int fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

}  // namespace

CSingleInstance::CSingleInstance(const std::filesystem::path& folder) : socketFile_(folder / "instance.sock") {
  const std::filesystem::path lockFile = folder / "instance.lock";
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A lock file that cannot be made does not keep the viewer from starting.
  first_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  if (first_ && fd_ >= 0) Listen();
}

CSingleInstance::~CSingleInstance() {
  if (server_) server_->close();  // removes the socket file, while the lock still keeps it ours
  if (fd_ >= 0) ::close(fd_);
}

void CSingleInstance::Listen() {
  server_ = new QLocalServer(this);
  // The socket of a viewer that ended without cleaning up: the lock says nobody uses it.
  QLocalServer::removeServer(QString::fromStdString(socketFile_.string()));
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(QString::fromStdString(socketFile_.string()))) return;  // starts without hand-over
  connect(server_, &QLocalServer::newConnection, this, &CSingleInstance::TakeConnection);
}

void CSingleInstance::TakeConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(*socket)) {
      socket->abort();
      continue;
    }
    QTimer::singleShot(kRequestWaitMs, socket, [socket] { socket->abort(); });
    auto read = [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxRequestBytes) socket->abort();
        return;
      }
      const QByteArray line = socket->readLine(kMaxRequestBytes + 1);
      socket->disconnectFromServer();
      if (const std::optional<QString> card = ReadRequest(line)) emit Requested(*card);
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    read();  // what came with the connection
  }
}

std::optional<QString> CSingleInstance::ReadRequest(const QByteArray& line) {
  if (line.size() > kMaxRequestBytes || !line.endsWith('\n')) return std::nullopt;
  const QByteArray body = line.chopped(1);
  for (const char c : body) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  }
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = utf8(body);
  if (utf8.hasError()) return std::nullopt;
  if (path.isEmpty()) return QString();
  const QFileInfo folder(path);
  if (!path.startsWith(QLatin1Char('/')) || !folder.isDir()) return std::nullopt;
  return QDir::cleanPath(path);
}

bool CSingleInstance::HandOver(const QString& cardFolder, int timeoutMs) const {
  const QString server = QString::fromStdString(socketFile_.string());
  const QByteArray request = cardFolder.toUtf8() + '\n';
  // The running viewer may still be starting: try again until the time is up.
  QElapsedTimer clock;
  clock.start();
  do {
    QLocalSocket socket;
    socket.connectToServer(server);
    if (socket.waitForConnected(500)) {
      // Written is enough: the running viewer reads the line when its event loop comes round,
      // also after this start has ended.
      socket.write(request);
      if (!socket.waitForBytesWritten(timeoutMs)) return false;
      socket.disconnectFromServer();
      return true;
    }
    QThread::msleep(100);
  } while (clock.elapsed() < timeoutMs);
  return false;
}

}  // namespace vizo
