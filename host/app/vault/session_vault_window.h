#pragma once
// The vault window's object ("vault" in its scene). It never talks to the
// service itself: each action is one child run of this program with
// "--session-vault" and a private request file, read when it ends.
#include <QJsonObject>
#include <QObject>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>
#include <QVariantList>

#include <memory>

namespace kolo::qtquick {

// Session ids come from the service and end up in a folder name.
bool isSafeVaultSessionId(const QString& sessionId);

class SessionVaultWindow : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool sonmill READ sonmill CONSTANT)
  Q_PROPERTY(QString serviceHost READ serviceHost CONSTANT)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QVariantList sessions READ sessions NOTIFY changed)
  Q_PROPERTY(QVariantList venues READ venues NOTIFY changed)

 public:
  // `program` runs the actions; empty means this program's own executable.
  explicit SessionVaultWindow(bool sonmill, QObject* parent = nullptr, QString program = {});
  ~SessionVaultWindow() override;

  bool sonmill() const { return sonmill_; }
  QString serviceHost() const;
  bool busy() const;
  QString status() const { return status_; }
  QVariantList sessions() const { return sessions_; }
  QVariantList venues() const { return venues_; }
  // The "vault" folder of the per-user data folder.
  QString vaultFolder() const;

  Q_INVOKABLE void openWindow();
  Q_INVOKABLE void requestCode(const QString& email);
  Q_INVOKABLE void signIn(const QString& email, const QString& code);
  Q_INVOKABLE void enroll();
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void refreshVenues();
  Q_INVOKABLE void download(const QString& sessionId, const QUrl& folder);
  Q_INVOKABLE void upload(const QUrl& source, const QUrl& recipient, const QString& kind, const QString& venueId,
                          const QString& sessionDate);
  Q_INVOKABLE void revealRecipient();

 signals:
  void changed();

 private:
  void startVaultAction(QJsonObject request);
  void actionFinished(int exitCode, QProcess::ExitStatus exitStatus);
  void actionFailed();
  void setStatus(const QString& status);

  bool sonmill_;
  QString program_;
  QString status_;
  QVariantList sessions_;
  QVariantList venues_;
  std::unique_ptr<QProcess> child_;
  std::unique_ptr<QTemporaryFile> requestFile_;
  QString currentAction_;
};

}  // namespace kolo::qtquick
