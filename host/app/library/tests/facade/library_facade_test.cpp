// The library facade over a real operator state: its meta-object order, the
// provider options, the provider filter and the views the filter cycles re-run.
#include "library/library_controller.h"
#include "operator_state/operator_state.h"

#include "api/kolo_core.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kolo::qtquick {

// Reaches the operator state's song index completion, as its own tests do.
class OperatorStateTestAccess {
 public:
  static void indexLoaded(KoloQtQuickOperatorState& state, int imported) {
    state.mediaIndexLoadCompletion({{"imported", imported}, {"cachePruned", true}}, {});
  }
};

namespace {

class LibraryFacade : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    qputenv("KOLO_UI_SMOKE_DATA_ROOT", root_.path().toUtf8());
    state_ = std::make_unique<KoloQtQuickOperatorState>();
    library_ = qobject_cast<KoloLibraryController*>(state_->library());
    ASSERT_NE(library_, nullptr);
    kolo_core* core = state_->coreHandle();
    kolo_core_add_song(core, "/m/Red Song.mp3", "Red Song", "Ann", "mp3");
    kolo_core_add_song(core, "/m/Blue Song.mp3", "Blue Song", "Bob", "mp3");
  }
  void TearDown() override {
    state_.reset();
    qunsetenv("KOLO_UI_SMOKE_DATA_ROOT");
  }

  QTemporaryDir root_;
  std::unique_ptr<KoloQtQuickOperatorState> state_;
  KoloLibraryController* library_ = nullptr;
};

TEST_F(LibraryFacade, MetaObjectOrder) {
  const QMetaObject* meta = library_->metaObject();
  const QStringList properties{
      "dialogVisible", "mediaFolder", "mediaFolderSources", "activeMediaFolderSourceCount", "indexProgressPercent",
      "indexing", "indexProgressProcessed", "indexProgressTotal", "indexProgressText", "preflightInProgress",
      "preflightSummary", "preflightIssueCount", "preflightIssueRows", "preflightIssuesVisible", "songCount", "rows",
      "total", "page", "pageCount", "pageSize", "pageSizeOptions", "rangeText", "searchResults", "providerFilter",
      "providerOptions", "fieldFilter", "wordFilter", "recentFilter", "venueFilter", "searchDebounceMilliseconds",
      "commandLabelMode"};
  ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), properties.size());
  for (int i = 0; i < properties.size(); ++i) {
    const QMetaProperty property = meta->property(meta->propertyOffset() + i);
    EXPECT_EQ(QString::fromLatin1(property.name()), properties[i]) << i;
    const bool constant = properties[i] == "providerOptions" || properties[i] == "searchDebounceMilliseconds";
    EXPECT_EQ(property.isConstant(), constant) << i;
    EXPECT_EQ(property.isWritable(), properties[i] == "pageSize" || properties[i] == "commandLabelMode") << i;
    if (!constant) {
      EXPECT_EQ(property.notifySignal().name(), "changed") << i;
    }
  }
  const QStringList methods{"changed", "setProviderFilter", "showDialog", "hideDialog", "setPageSize", "search",
                            "searchPage", "goToPage", "cycleFieldFilter", "cycleWordFilter", "cycleRecentFilter",
                            "cycleVenueFilter", "queueResult", "queueResults", "queueSearchResults", "playResultNow",
                            "copyResultText", "copyResultPath", "revealResult", "addMediaFolderSource",
                            "removeMediaFolderSource", "setMediaFolderSourceActive", "rebuildActiveMediaFolders",
                            "exportText", "exportCsv", "exportPdf", "runPreflight", "showPreflightIssues",
                            "hidePreflightIssues", "revealPreflightIssue"};
  ASSERT_EQ(meta->methodCount() - meta->methodOffset(), methods.size());
  for (int i = 0; i < methods.size(); ++i)
    EXPECT_EQ(QString::fromLatin1(meta->method(meta->methodOffset() + i).name()), methods[i]) << i;
  EXPECT_EQ(meta->method(meta->methodOffset()).methodType(), QMetaMethod::Signal);
}

TEST_F(LibraryFacade, StartValuesAndProviderOptions) {
  EXPECT_EQ(library_->indexProgressPercent(), -1);
  EXPECT_EQ(library_->pageSize(), 250);
  EXPECT_EQ(library_->pageSizeOptions(), QStringList({"100", "250", "500", "1000"}));
  EXPECT_EQ(library_->searchDebounceMilliseconds(), 50);
  const QVariantList options = library_->providerOptions();
  ASSERT_EQ(options.size(), 39);
  EXPECT_EQ(options[0].toMap(), (QVariantMap{{"code", ""}, {"label", "All providers"}}));
  EXPECT_EQ(options[1].toMap(), (QVariantMap{{"code", "?"}, {"label", "Unknown provider"}}));
  EXPECT_EQ(options[2].toMap(), (QVariantMap{{"code", "SC"}, {"label", "[SC] Sound Choice"}}));
  EXPECT_EQ(options[6].toMap().value("code").toString(), "SBI");
  EXPECT_EQ(options[38].toMap().value("code").toString(), "BKD");
}

TEST_F(LibraryFacade, EveryOperatorStateChangeIsRelayed) {
  QSignalSpy changed(library_, &KoloLibraryController::changed);
  emit state_->changed();
  EXPECT_EQ(changed.count(), 1);
  library_->showDialog();
  EXPECT_TRUE(library_->dialogVisible());
  EXPECT_EQ(state_->status(), "2 songs indexed") << "showing reloads the page";
  EXPECT_EQ(library_->rows().size(), 2);
  library_->hideDialog();
  EXPECT_EQ(state_->status(), "Library hidden");
  EXPECT_GE(changed.count(), 3);
}

TEST_F(LibraryFacade, ProviderFilterChangesOnlyForKnownNewCodes) {
  QSignalSpy changed(library_, &KoloLibraryController::changed);
  library_->setProviderFilter("XYZ", "red");
  EXPECT_TRUE(library_->providerFilter().isEmpty());
  EXPECT_EQ(changed.count(), 0) << "an unknown code runs nothing";
  library_->setProviderFilter(" sc ", "red");
  EXPECT_EQ(library_->providerFilter(), "SC");
  const int afterFirst = changed.count();
  EXPECT_GT(afterFirst, 0);
  library_->setProviderFilter("SC", "red");
  EXPECT_EQ(changed.count(), afterFirst) << "the same code re-runs nothing";
  library_->setProviderFilter("?", "red");
  EXPECT_EQ(library_->providerFilter(), "?");
  library_->setProviderFilter("", "red");
  EXPECT_TRUE(library_->providerFilter().isEmpty());
}

TEST_F(LibraryFacade, FilterCyclesRerunTheVisibleView) {
  library_->cycleFieldFilter("red");
  EXPECT_EQ(library_->fieldFilter(), "Title");
  EXPECT_EQ(library_->searchResults().size(), 1) << "dialog hidden: the quick search ran";
  EXPECT_EQ(library_->total(), 0);

  library_->showDialog();
  library_->goToPage(1);
  library_->cycleFieldFilter("bob");
  EXPECT_EQ(library_->fieldFilter(), "Artist");
  library_->cycleFieldFilter("blue");
  EXPECT_EQ(library_->fieldFilter(), "All");
  EXPECT_EQ(library_->total(), 1) << "dialog visible: page 1 for the query " << state_->status().toStdString();
  EXPECT_EQ(library_->rows().front().toMap().value("title").toString(), "Blue Song");
  library_->cycleWordFilter("bob");
  library_->cycleRecentFilter("bob");
  library_->cycleVenueFilter("bob");
  EXPECT_EQ(QStringList({library_->wordFilter(), library_->recentFilter(), library_->venueFilter()}),
            QStringList({"Any Word", "Recently Hide", "Venue Favorites"}));
}

TEST_F(LibraryFacade, QueueingNeedsASinger) {
  library_->showDialog();
  library_->queueResult(0, -1);
  EXPECT_EQ(state_->status(), "Select a singer before queueing");
  library_->playResultNow(0, 3);
  EXPECT_EQ(state_->status(), "Select a singer before playing");
  EXPECT_EQ(kolo_core_queue_count(state_->coreHandle()), 0);
  library_->setPageSize(300);
  EXPECT_EQ(library_->pageSize(), 250);
  library_->setProperty("pageSize", 500);
  EXPECT_EQ(library_->pageSize(), 500);
}

TEST_F(LibraryFacade, PreflightRunsInTheBackgroundAndMarksTheRows) {
  QSignalSpy changed(library_, &KoloLibraryController::changed);
  library_->runPreflight();
  EXPECT_TRUE(library_->preflightInProgress());
  EXPECT_EQ(library_->preflightSummary(), "Checking media files...");
  library_->runPreflight();
  EXPECT_EQ(state_->status(), "Media preflight is already running");
  for (int i = 0; i < 200 && library_->preflightInProgress(); ++i) changed.wait(50);
  ASSERT_FALSE(library_->preflightInProgress());
  EXPECT_EQ(library_->preflightSummary(), "2 of 2 media files need attention");
  EXPECT_EQ(library_->preflightIssueCount(), 2);
  EXPECT_EQ(library_->preflightIssueRows().front().toMap().value("issue").toString(), "Missing media");
  library_->showDialog();
  EXPECT_EQ(library_->rows().front().toMap().value("preflight").toString(), "Missing media");
  library_->showPreflightIssues();
  EXPECT_TRUE(library_->preflightIssuesVisible());
  library_->hidePreflightIssues();
  EXPECT_FALSE(library_->preflightIssuesVisible());

  OperatorStateTestAccess::indexLoaded(*state_, 2);
  EXPECT_EQ(library_->indexProgressPercent(), 100);
  EXPECT_EQ(library_->preflightSummary(), "Media files not checked");
  EXPECT_EQ(library_->rows().front().toMap().value("preflight").toString(), "Not checked")
      << "a new library forgets the old issues";
}

TEST_F(LibraryFacade, PreflightOfALibraryThatChangedMeanwhileIsRefused) {
  QSignalSpy changed(library_, &KoloLibraryController::changed);
  library_->runPreflight();
  EXPECT_EQ(state_->status(), "Checking media files...");
  OperatorStateTestAccess::indexLoaded(*state_, 2);
  for (int i = 0; i < 200 && library_->preflightInProgress(); ++i) changed.wait(50);
  ASSERT_FALSE(library_->preflightInProgress());
  EXPECT_EQ(state_->status(), "Library changed; check media again");
  EXPECT_EQ(library_->preflightSummary(), "Media files not checked");
  EXPECT_EQ(library_->preflightIssueCount(), 0);
  const QString before = state_->status();
  library_->revealPreflightIssue(-1);
  library_->revealPreflightIssue(0);
  EXPECT_EQ(state_->status(), before);
}

}  // namespace
}  // namespace kolo::qtquick
