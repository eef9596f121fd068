#pragma once
// One running viewer per user. An exclusive lock on a file in the private runtime folder
// decides which start is the first; the lock lasts as long as this object (and ends with the
// process, whatever way it ends). The first start also listens on a local socket beside the
// lock, so that a later start can hand it its card folder instead of ending unheard. The
// folder's mode 0700 keeps other users out of both.

#include <QObject>
#include <QString>
#include <filesystem>
#include <optional>

class QLocalServer;

namespace vizo {

class CSingleInstance : public QObject {
  Q_OBJECT
 public:
  // folder: the private runtime folder.
  explicit CSingleInstance(const std::filesystem::path& folder);
  ~CSingleInstance() override;
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // false when another process holds the lock.
  bool First() const { return first_; }

  // The later start: asks the running viewer to come to the front and to load cardFolder (an
  // absolute folder path; empty for none). false when no running viewer's socket took the
  // request within timeoutMs.
  bool HandOver(const QString& cardFolder, int timeoutMs = 5000) const;

  // What a request may carry: an empty line (only come to the front) or the absolute path of
  // an existing folder. The folder's clean path, an empty string for none, nothing when the
  // request is not one.
  static std::optional<QString> ReadRequest(const QByteArray& line);

  // The longest request taken, its end of line included.
  static constexpr int kMaxRequestBytes = 4097;

 signals:
  // Another start asked this viewer to come to the front; cardFolder is empty or the
  // absolute path of an existing folder to load.
  void Requested(const QString& cardFolder);

 private:
  void Listen();
  void TakeConnection();

  std::filesystem::path socketFile_;
  int fd_ = -1;
  bool first_ = false;
  QLocalServer* server_ = nullptr;
};

}  // namespace vizo
