#include "mp4/atoms.h"

#include "mp4_builder.h"
#include "support/memory_host.h"

#include <gtest/gtest.h>

namespace {

namespace mp4 = kolo::testing::mp4;
using kolo::ilst::ScanState;
using kolo::testing::MemoryHost;

struct Scan {
  std::string error;
  bool flagged = false;
};

Scan scan(const std::string& bytes) {
  MemoryHost host(mp4::bytes(bytes));
  ScanState state;
  auto r = kolo::ilst::scan_boxes(host.stream(false), 0, bytes.size(), 0, state);
  return {r ? "" : r.error(), state.flagged};
}

TEST(Mp4Scan, BoxSizesAndBounds) {
  const std::string good = mp4::box("free", "xx");
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"size 0 as last box runs to the end", good + mp4::be32(0) + "mdat" + "rest", ""},
      {"size 0 swallows the rest of its parent", mp4::be32(0) + "free" + good, ""},
      {"64-bit size", mp4::large_box("free", "abc"), ""},
      {"size 2 is smaller than its header", mp4::be32(2) + "free", "MP4 box extends outside its parent"},
      {"64-bit size below 16", mp4::be32(1) + "free" + mp4::be32(0) + mp4::be32(15),
       "MP4 box extends outside its parent"},
      {"size beyond the parent", mp4::be32(100) + "free", "MP4 box extends outside its parent"},
      {"a few stray bytes after the last box", good + "abc", "MP4 box bounds exceeded or truncated header"},
      {"two item lists", mp4::box("moov", mp4::box("ilst", "") + mp4::box("ilst", "")),
       "MP4 requires one ilst of at most 16 MiB"},
      {"data atom shorter than its header",
       mp4::box("ilst", mp4::item("\xA9nam", mp4::box("data", "1234"))), "Truncated MP4 data header"},
      {"truncated meta", mp4::box("meta", "ab"), "Truncated MP4 metadata container"},
  };
  for (const auto& c : cases) EXPECT_EQ(scan(c.bytes).error, c.error) << c.name;
}

TEST(Mp4Scan, FlagsWhatTheItemModelCannotCarry) {
  struct Case {
    const char* name;
    std::string bytes;
    bool flagged;
  };
  const std::string plain = mp4::item("\xA9nam", mp4::text("x"));
  const Case cases[] = {
      {"plain item", mp4::file(plain), false},
      {"data with locale 1", mp4::file(mp4::item("\xA9nam", mp4::data(1, "x", 0, 1))), true},
      {"data with version 1", mp4::file(mp4::item("\xA9nam", mp4::data(1, "x", 1))), true},
      {"unusual type indicator", mp4::file(mp4::item("\xA9nam", mp4::data(99, "x"))), false},
      {"unmodelled child", mp4::file(mp4::item("\xA9nam", mp4::text("x") + mp4::box("itif", "1234"))), true},
      {"free item in the list", mp4::file(plain + mp4::box("free", "")), false},
      {"meta with flags", mp4::box("moov", mp4::box("udta", mp4::meta(mp4::box("ilst", plain), 1))), true},
      {"flagged list inside trak is never opened",
       mp4::box("moov", mp4::box("trak", mp4::box("udta", mp4::meta(mp4::box("ilst", mp4::item("\xA9nam", mp4::data(1, "x", 1))))))),
       false},
  };
  for (const auto& c : cases) {
    auto r = scan(c.bytes);
    EXPECT_EQ(r.error, "") << c.name;
    EXPECT_EQ(r.flagged, c.flagged) << c.name;
  }
}

TEST(Mp4Scan, CountsEveryHeaderOfTheWholeScan) {
  std::string many;
  for (int i = 0; i < 65536; ++i) many += mp4::box("free", "");
  EXPECT_EQ(scan(many).error, "");
  EXPECT_EQ(scan(many + mp4::box("free", "")).error, "MP4 box bounds exceeded or truncated header");
}

TEST(Mp4Scan, ItemListSizeLimit) {
  const uint64_t limit = 16777216;
  // Padding inside the list is one big free item: its own header counts too.
  const std::string fits = mp4::box("ilst", mp4::box("free", std::string(limit - 16, 'x')));
  EXPECT_EQ(fits.size(), limit);
  EXPECT_EQ(scan(fits).error, "");
  const std::string over = mp4::box("ilst", mp4::box("free", std::string(limit - 15, 'x')));
  EXPECT_EQ(scan(over).error, "MP4 requires one ilst of at most 16 MiB");
}

TEST(Mp4Items, ReaderKeepsFileOrderDuplicatesAndKinds) {
  const std::string list = mp4::item("\xA9nam", mp4::text("a") + mp4::text("b")) +
                           mp4::freeform("com.apple.iTunes", "MY FIELD", mp4::text("v")) +
                           mp4::item("\xA9nam", mp4::data(2, std::string("\0h\0i", 4))) +
                           mp4::item("tmpo", mp4::data(21, std::string("\0\x78", 2))) +
                           mp4::item("trkn", mp4::data(0, std::string("\0\0\0\3\0\x0C\0\0", 8))) +
                           mp4::item("covr", mp4::data(14, "png"));
  MemoryHost host(mp4::bytes(mp4::file(list)));
  auto items = kolo::ilst::read_atoms(host.stream(false));
  ASSERT_TRUE(items) << items.error();
  ASSERT_EQ(items->size(), 6u);
  using namespace kolo::ilst;
  EXPECT_EQ(ident_text((*items)[0].ident), "\xC2\xA9nam");
  EXPECT_EQ((*items)[0].values.size(), 2u);
  EXPECT_EQ(ident_text((*items)[1].ident), "----:com.apple.iTunes:MY FIELD");
  EXPECT_EQ(std::get<Utf16>((*items)[2].values[0]).text, "hi");
  EXPECT_EQ(std::get<Signed>((*items)[3].values[0]).value, 120);
  EXPECT_EQ(std::get<Other>((*items)[4].values[0]).data.size(), 8u);
  EXPECT_EQ(std::get<Picture>((*items)[5].values[0]).mime, MimeKind::Png);

  MemoryHost bad(mp4::bytes(mp4::file(mp4::item("\xA9nam", mp4::text("\xFF")))));
  EXPECT_EQ(read_atoms(bad.stream(false)).error(), "MP4 text is not valid UTF-8");
}

TEST(Mp4Items, BoundsCountItemsAndBytes) {
  using namespace kolo::ilst;
  ItemList items(65536, Mp4Item{Code{'a', 'b', 'c', 'd'}, {Boolean{true}}});
  EXPECT_TRUE(check_bounds(items));
  items.push_back(items.front());
  EXPECT_EQ(check_bounds(items).error(), "MP4 metadata exceeds 16 MiB/65536 atoms");
  ItemList big = {Mp4Item{Code{'c', 'o', 'v', 'r'}, {Other{0, Bytes(16777216 - 64 - 4 - 32, 0)}}}};
  EXPECT_TRUE(check_bounds(big));
  std::get<Other>(big[0].values[0]).data.push_back(0);
  EXPECT_FALSE(check_bounds(big));
}

}  // namespace
