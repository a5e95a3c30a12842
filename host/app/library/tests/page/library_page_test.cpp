// The library page against a real core: paging, clamping, filters and rows.
#include "library/library_page.h"

#include "api/kolo_core.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kolo::qtquick {
namespace {

using CoreHandle = std::unique_ptr<kolo_core, decltype(&kolo_core_destroy)>;

CoreHandle coreWithSongs(int count) {
  CoreHandle core(kolo_core_create(), &kolo_core_destroy);
  for (int i = 0; i < count; ++i) {
    const QByteArray path = QStringLiteral("/media/Song %1.mp3").arg(i, 4, 10, QChar('0')).toUtf8();
    const QByteArray title = QStringLiteral("Title %1").arg(i, 4, 10, QChar('0')).toUtf8();
    kolo_core_add_song(core.get(), path.constData(), title.constData(), "Band", "mp3");
  }
  return core;
}

TEST(LibraryPage, PagesRangesAndTheClampAfterTheLibraryShrank) {
  const CoreHandle big = coreWithSongs(1234);
  LibraryPageState state;
  state.setPageSizeRaw(250);
  state.goToPage(2);
  EXPECT_EQ(state.page, 1) << "no total yet: one page";
  state.queryPage(big.get(), {});
  state.goToPage(2);
  const LibraryPageResult second = state.queryPage(big.get(), {}, [](int id, const QString&) {
    return QStringLiteral("word %1").arg(id);
  });
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.statusText, "1234 songs indexed");
  EXPECT_EQ(state.rangeText(), "251-500 of 1234");
  EXPECT_EQ(state.pageCount(), 5);
  const QVariantMap first = state.rows.front().toMap();
  EXPECT_EQ(first.value("number").toInt(), 251);
  EXPECT_EQ(first.value("preflight").toString(), QStringLiteral("word %1").arg(state.songIds.front()));
  EXPECT_EQ(first.value("format").toString(), "MP3");
  EXPECT_EQ(state.songIds.size(), state.rows.size());
  state.goToPage(1000);
  state.queryPage(big.get(), {});
  EXPECT_EQ(state.rangeText(), "1001-1234 of 1234");

  const CoreHandle small = coreWithSongs(3);
  state.setPageSizeRaw(1);
  state.page = 9;
  const LibraryPageResult clamped = state.queryPage(small.get(), {});
  EXPECT_EQ(clamped.page, 3);
  EXPECT_EQ(state.rows.size(), 1);
  EXPECT_EQ(state.rows.front().toMap().value("number").toInt(), 3);

  state.setQuery("nothing like this", 256, true);
  const LibraryPageResult none = state.queryPage(small.get(), {});
  EXPECT_EQ(none.statusText, "0 library matches");
  EXPECT_EQ(state.rangeText(), "0 of 0");
  EXPECT_EQ(state.pageCount(), 1);

  const LibraryPageResult noCore = state.queryPage(nullptr, {});
  EXPECT_FALSE(noCore.ok);
  EXPECT_EQ(noCore.statusText, "Library unavailable");
}

TEST(LibraryPage, PageSizeAndPageRules) {
  LibraryPageState state;
  EXPECT_EQ(state.pageSize, 100);
  state.total = 5000;
  state.page = 4;
  const struct {
    int size;
    bool changed;
    int expected;
    int page;
  } sizes[] = {{300, true, 250, 1}, {250, false, 250, 4}, {500, true, 500, 1}, {0, true, 250, 1}, {1000, true, 1000, 1}};
  for (const auto& s : sizes) {
    EXPECT_EQ(state.setPageSize(s.size), s.changed) << s.size;
    EXPECT_EQ(state.pageSize, s.expected) << s.size;
    EXPECT_EQ(state.page, s.page) << s.size;
    state.page = 4;
  }
  for (const auto& [target, page] : std::initializer_list<std::pair<int, int>>{{0, 1}, {-5, 1}, {3, 3}, {1000, 5}}) {
    state.goToPage(target);
    EXPECT_EQ(state.page, page) << target;
  }
  state.setPageSizeRaw(-3);
  EXPECT_EQ(state.pageSize, 1);
}

TEST(LibraryPage, QueryIsTrimmedAndCutWithoutSplittingAPair) {
  LibraryPageState state;
  state.page = 3;
  state.setQuery("  " + QString(300, 'a') + "  ", 256, false);
  EXPECT_EQ(state.query, QString(256, 'a'));
  EXPECT_EQ(state.page, 3);
  const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xA4");
  state.setQuery(QString(255, 'a') + emoji, 256, true);
  EXPECT_EQ(state.query, QString(255, 'a')) << "the pair would be split at 256";
  EXPECT_EQ(state.page, 1);
  state.setQuery("abc", -1, false);
  EXPECT_TRUE(state.query.isEmpty());
}

TEST(LibraryPage, RowHelpers) {
  const CoreHandle core(kolo_core_create(), &kolo_core_destroy);
  QTemporaryDir dir;
  const QString present = dir.filePath("here.mp3");
  QFile(present).open(QIODevice::WriteOnly);
  kolo_core_add_song(core.get(), present.toUtf8().constData(), "Here", "", "");
  kolo_core_add_song(core.get(), "/gone/away.mp3", "Away", "Ann", "");
  LibraryPageState state;
  ASSERT_TRUE(state.queryPage(core.get(), {}).ok);
  ASSERT_EQ(state.rows.size(), 2);
  const int here = state.titles.indexOf("Here");
  const int away = 1 - here;
  EXPECT_EQ(state.rows[here].toMap().value("artist").toString(), "Unknown");
  EXPECT_EQ(state.copyTextAt(here), "Here") << "an empty artist is left out";
  EXPECT_EQ(state.copyTextAt(away), "Ann - Away");
  const QVariantMap untitled = libraryRowMap(1, 1, "", "", "MP3", "", "", "/a/b.mp3");
  EXPECT_EQ(untitled.value("title").toString(), "Untitled");
  EXPECT_EQ(untitled.size(), 9);
  EXPECT_EQ(songCopyText("", ""), "Untitled");
  EXPECT_EQ(state.revealPathAt(here), present);
  EXPECT_EQ(state.revealPathAt(away), "/gone");
  EXPECT_EQ(state.rows[here].toMap().value("filename").toString(), "here.mp3");
  for (const int bad : {-1, 2}) {
    EXPECT_EQ(state.songIdAt(bad), 0);
    EXPECT_TRUE(state.copyTextAt(bad).isEmpty());
    EXPECT_TRUE(state.revealPathAt(bad).isEmpty());
    EXPECT_TRUE(state.pathAt(bad).isEmpty());
  }
  const QList<int> ids{11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_EQ(selectedSongIdsOf(ids, {5, 2, 5, 99, -1, "x"}), QList<int>({11, 13, 16})) << "\"x\" reads as row 0";
  EXPECT_EQ(selectedSongIdsOf(ids, {5, 2, 5, 99}), QList<int>({13, 16}));
}

TEST(LibraryPage, FiltersAndLabels) {
  const LibraryFilter filter = makeLibraryFilter(3, 1, 1, 0);
  EXPECT_EQ(filter.fieldMode, 0);
  EXPECT_TRUE(filter.anyWord);
  EXPECT_TRUE(filter.hideRecent);
  EXPECT_FALSE(filter.venueFavoritesOnly);
  EXPECT_EQ(makeLibraryFilter(2, 0, 2, 1).fieldMode, 2);
  EXPECT_EQ(QStringList({fieldFilterText(0), fieldFilterText(1), fieldFilterText(2), fieldFilterText(7)}),
            QStringList({"All", "Title", "Artist", "All"}));
  EXPECT_EQ(QStringList({wordFilterText(1), wordFilterText(0), recentFilterText(1), recentFilterText(0),
                         venueFilterText(1), venueFilterText(2)}),
            QStringList({"Any Word", "All Words", "Recently Hide", "Recently Show", "Venue Favorites", "All Venues"}));
  EXPECT_EQ(libraryFormatLabel(" cdg ", "/a/b.mp3"), "CDG");
  EXPECT_EQ(libraryFormatLabel("", "/a/b.mp3"), "MP3");
  EXPECT_EQ(libraryFormatLabel("", "/a/b"), "");
  EXPECT_EQ(libraryPageSizeOptions(), QList<int>({100, 250, 500, 1000}));
  EXPECT_EQ(libraryRangeText(-4, 1, 250, 3), "0 of 0");
}

}  // namespace
}  // namespace kolo::qtquick
