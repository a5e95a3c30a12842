// The Qt Quick facade of the song library ("library"): every value is read
// from the operator state and every call forwarded to it. The forwarding
// bodies sit beside the operator state's library members.
#pragma once

#include "library/library_page.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kolo::qtquick {

class KoloQtQuickOperatorState;

class KoloLibraryController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool dialogVisible READ dialogVisible NOTIFY changed)
  Q_PROPERTY(QString mediaFolder READ mediaFolder NOTIFY changed)
  Q_PROPERTY(QVariantList mediaFolderSources READ mediaFolderSources NOTIFY changed)
  Q_PROPERTY(int activeMediaFolderSourceCount READ activeMediaFolderSourceCount NOTIFY changed)
  Q_PROPERTY(int indexProgressPercent READ indexProgressPercent NOTIFY changed)
  Q_PROPERTY(bool indexing READ indexing NOTIFY changed)
  Q_PROPERTY(qulonglong indexProgressProcessed READ indexProgressProcessed NOTIFY changed)
  Q_PROPERTY(qulonglong indexProgressTotal READ indexProgressTotal NOTIFY changed)
  Q_PROPERTY(QString indexProgressText READ indexProgressText NOTIFY changed)
  Q_PROPERTY(bool preflightInProgress READ preflightInProgress NOTIFY changed)
  Q_PROPERTY(QString preflightSummary READ preflightSummary NOTIFY changed)
  Q_PROPERTY(int preflightIssueCount READ preflightIssueCount NOTIFY changed)
  Q_PROPERTY(QVariantList preflightIssueRows READ preflightIssueRows NOTIFY changed)
  Q_PROPERTY(bool preflightIssuesVisible READ preflightIssuesVisible NOTIFY changed)
  Q_PROPERTY(int songCount READ songCount NOTIFY changed)
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(int total READ total NOTIFY changed)
  Q_PROPERTY(int page READ page NOTIFY changed)
  Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
  Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY changed)
  Q_PROPERTY(QStringList pageSizeOptions READ pageSizeOptions NOTIFY changed)
  Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
  Q_PROPERTY(QStringList searchResults READ searchResults NOTIFY changed)
  Q_PROPERTY(QString providerFilter READ providerFilter NOTIFY changed)
  Q_PROPERTY(QVariantList providerOptions READ providerOptions CONSTANT)
  Q_PROPERTY(QString fieldFilter READ fieldFilter NOTIFY changed)
  Q_PROPERTY(QString wordFilter READ wordFilter NOTIFY changed)
  Q_PROPERTY(QString recentFilter READ recentFilter NOTIFY changed)
  Q_PROPERTY(QString venueFilter READ venueFilter NOTIFY changed)
  Q_PROPERTY(int searchDebounceMilliseconds READ searchDebounceMilliseconds CONSTANT)
  Q_PROPERTY(QString commandLabelMode READ commandLabelMode WRITE setCommandLabelMode NOTIFY changed)

 public:
  KoloLibraryController(KoloQtQuickOperatorState* state, QObject* parent);

  bool dialogVisible() const;
  QString mediaFolder() const;
  QVariantList mediaFolderSources() const;
  int activeMediaFolderSourceCount() const;
  // -1 until the operator state first rebuilds or loads the song index.
  int indexProgressPercent() const { return indexProgressPercent_; }
  void setIndexProgressPercent(int percent) { indexProgressPercent_ = percent; }
  bool indexing() const;
  qulonglong indexProgressProcessed() const;
  qulonglong indexProgressTotal() const;
  QString indexProgressText() const;
  bool preflightInProgress() const;
  QString preflightSummary() const;
  int preflightIssueCount() const;
  QVariantList preflightIssueRows() const;
  bool preflightIssuesVisible() const;
  int songCount() const;
  QVariantList rows() const;
  int total() const;
  int page() const;
  int pageCount() const;
  int pageSize() const;
  QStringList pageSizeOptions() const;
  QString rangeText() const;
  QStringList searchResults() const;
  QString providerFilter() const;
  QVariantList providerOptions() const;
  QString fieldFilter() const;
  QString wordFilter() const;
  QString recentFilter() const;
  QString venueFilter() const;
  int searchDebounceMilliseconds() const;
  QString commandLabelMode() const;
  void setCommandLabelMode(const QString& mode);

  Q_INVOKABLE void setProviderFilter(const QString& code, const QString& query);
  Q_INVOKABLE void showDialog();
  Q_INVOKABLE void hideDialog();
  Q_INVOKABLE void setPageSize(int value);
  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE void searchPage(const QString& query, bool resetPage);
  Q_INVOKABLE void goToPage(int page);
  Q_INVOKABLE void cycleFieldFilter(const QString& query);
  Q_INVOKABLE void cycleWordFilter(const QString& query);
  Q_INVOKABLE void cycleRecentFilter(const QString& query);
  Q_INVOKABLE void cycleVenueFilter(const QString& query);
  Q_INVOKABLE void queueResult(int resultIndex, int singerIndex);
  Q_INVOKABLE void queueResults(const QVariantList& resultIndexes, int singerIndex);
  Q_INVOKABLE void queueSearchResults(const QVariantList& resultIndexes, int singerIndex);
  Q_INVOKABLE void playResultNow(int resultIndex, int singerIndex);
  Q_INVOKABLE void copyResultText(int resultIndex);
  Q_INVOKABLE void copyResultPath(int resultIndex);
  Q_INVOKABLE void revealResult(int resultIndex);
  Q_INVOKABLE void addMediaFolderSource(const QString& folderPath);
  Q_INVOKABLE void removeMediaFolderSource(int index);
  Q_INVOKABLE void setMediaFolderSourceActive(int index, bool active);
  Q_INVOKABLE void rebuildActiveMediaFolders(bool fullRefresh);
  Q_INVOKABLE void exportText(const QString& path);
  Q_INVOKABLE void exportCsv(const QString& path);
  Q_INVOKABLE void exportPdf(const QString& path, bool twoColumns, bool landscape);
  Q_INVOKABLE void runPreflight();
  Q_INVOKABLE void showPreflightIssues();
  Q_INVOKABLE void hidePreflightIssues();
  Q_INVOKABLE void revealPreflightIssue(int index);

 signals:
  void changed();

 private:
  KoloQtQuickOperatorState* state_;
  int indexProgressPercent_ = -1;
};

}  // namespace kolo::qtquick
