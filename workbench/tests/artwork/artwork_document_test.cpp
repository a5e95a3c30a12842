// Pictures in the draft: what the window is shown, the limits of adding,
// replacing and describing, and that protected pictures stay as they are.
#include "document/artwork_merge.h"
#include "support/engine_fixture.h"

namespace sonmill::testing {
namespace {

QVariantMap picture(int type, qint64 bytes, const QString& description = {}, bool readOnly = false) {
  return {{"mime", "image/png"},
          {"type", type},
          {"description", description},
          {"data", QString::fromLatin1(QByteArray(bytes, 'p').toBase64())},
          {"readOnly", readOnly},
          {"sourceIndex", 0}};
}

class Artwork : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engines.readMetadata = [this](const QString& path, const CancelFlagRef&) {
      FileResult result;
      result.ok = true;
      result.snapshot = snapshotFor(path, source);
      result.snapshot.formatLabel = format;
      result.snapshot.tagKind = tagKind;
      result.snapshot.fields.insert("__artwork", pictures);
      return result;
    };
  }

  void openWith(const QVariantList& list) {
    pictures = list;
    document.reset();
    open(file("a.mp3"));
  }

  // An import job answering with a new picture of `bytes` bytes.
  bool importPicture(qint64 bytes, int replace = -1) {
    replies["artwork-import"] = okWith([bytes](FileResult& r) {
      r.item = picture(3, bytes);
      r.item.remove("sourceIndex");
    });
    const QUrl url = QUrl::fromLocalFile(folder.filePath("new.png"));
    return runs([&] { replace < 0 ? doc().importArtwork(url) : doc().replaceArtwork(replace, url); });
  }

  QVariantList draftPictures() { return doc().drafts().value("__artwork").toList(); }

  QVariantList pictures;
  QString format = "MP3";
  QString tagKind = "Id3v2";
};

TEST(ArtworkSizes, DecodedSizeMatchesTheDecoderForJunkAndPadding) {
  for (const QString& text : {QString(), QString("QUJD"), QString("QUI="), QString("QQ=="), QString("Q"),
                             QString("!!QU*JD\n"), QString("QU=JD"), QString("é€QUJD")})
    EXPECT_EQ(base64DecodedSize(text), QByteArray::fromBase64(text.toLatin1()).size()) << text.toStdString();
}

TEST_F(Artwork, TheWindowSeesPreviewsAndSizesButProtectedPicturesShowNoPreview) {
  openWith({picture(3, 10), picture(4, 7, "Back", true)});
  const QVariantList shown = doc().artwork();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].toMap().value("preview").toString(),
            "data:image/png;base64," + pictures[0].toMap().value("data").toString());
  EXPECT_EQ(shown[0].toMap().value("size"), 10);
  EXPECT_EQ(shown[1].toMap().value("preview").toString(), "");
  EXPECT_EQ(shown[1].toMap().value("size"), 7);
  EXPECT_FALSE(draftPictures()[0].toMap().contains("preview")) << "the draft never stores previews";
}

TEST_F(Artwork, ProtectedPicturesCannotBeReplacedRemovedOrDescribed) {
  openWith({picture(3, 10), picture(4, 7, "Back", true)});
  EXPECT_FALSE(importPicture(5, 1));
  doc().removeArtwork(1);
  EXPECT_FALSE(doc().setArtworkInfo(1, 5, "x"));
  EXPECT_EQ(draftPictures(), pictures);
  EXPECT_FALSE(doc().dirty());
  // The editable one still can be.
  doc().removeArtwork(0);
  EXPECT_EQ(draftPictures().size(), 1);
}

TEST_F(Artwork, SixtyFourPicturesRefuseAnAddButNotAReplacement) {
  QVariantList full;
  for (int i = 0; i < 64; ++i) full.append(picture(0, 1));
  openWith(full);
  EXPECT_FALSE(importPicture(5));
  EXPECT_EQ(doc().status(), "At most 64 pictures are supported.");
  EXPECT_TRUE(importPicture(5, 10));
  EXPECT_EQ(doc().status(), "Artwork replaced in the draft. Review before writing or saving.");
  EXPECT_EQ(draftPictures().size(), 64);
}

TEST_F(Artwork, TheSixteenMebibyteLimitLeavesOutThePictureBeingReplaced) {
  constexpr qint64 MiB = 1048576;
  openWith({picture(3, 11 * MiB)});
  EXPECT_TRUE(importPicture(6 * MiB));
  EXPECT_EQ(doc().status(), "Artwork draft exceeds 16 MiB; the added image was refused.");
  EXPECT_EQ(draftPictures().size(), 1);

  openWith({picture(3, 8 * MiB), picture(4, 8 * MiB, "Back")});
  EXPECT_TRUE(importPicture(6 * MiB, 1));
  EXPECT_EQ(doc().status(), "Artwork replaced in the draft. Review before writing or saving.");
  const QVariantMap replaced = draftPictures()[1].toMap();
  EXPECT_EQ(replaced.value("type"), 4);
  EXPECT_EQ(replaced.value("description"), "Back");
  EXPECT_EQ(base64DecodedSize(replaced.value("data").toString()), 6 * MiB);

  openWith({picture(3, 8 * MiB), picture(4, 8 * MiB)});
  EXPECT_TRUE(importPicture(1));
  EXPECT_EQ(doc().status(), "Artwork draft exceeds 16 MiB; the added image was refused.");
}

TEST_F(Artwork, ApeGivesEachPictureItsOwnType) {
  tagKind = "Ape";
  const struct {
    QList<int> types;
    int added;
  } cases[] = {{{3, 0, 1}, 2}, {{0, 1}, 3}, {{}, 3}};
  for (const auto& c : cases) {
    QVariantList list;
    for (int type : c.types) list.append(picture(type, 1));
    openWith(list);
    ASSERT_TRUE(importPicture(1));
    EXPECT_EQ(draftPictures().last().toMap().value("type"), c.added);
  }
  QVariantList full;
  for (int type = 0; type <= 20; ++type) full.append(picture(type, 1));
  openWith(full);
  importPicture(1);
  EXPECT_EQ(doc().status(), "APE permits one image per type; replace an existing picture.");
  EXPECT_EQ(draftPictures().size(), 21);
  EXPECT_FALSE(doc().setArtworkInfo(0, 1, ""));
}

TEST_F(Artwork, PictureInfoLimits) {
  const struct {
    const char* format;
    int type;
    QString description;
    bool accepted;
  } cases[] = {
      {"MP3", 20, QString(1024, 'd'), true},  {"MP3", 21, "", false},  {"MP3", -1, "", false},
      {"MP3", 3, QString(1025, 'd'), false},  {"MP3", 3, QString("a") + QChar(0), false},
      {"Mp4", 0, "", true},                   {"Mp4", 3, "", false},   {"Mp4", 0, "Cover", false},
  };
  for (const auto& c : cases) {
    format = c.format;
    openWith({picture(3, 4)});
    EXPECT_EQ(doc().setArtworkInfo(0, c.type, c.description), c.accepted) << c.format << " " << c.type;
    EXPECT_EQ(doc().dirty(), c.accepted);
  }
  format = "Mp4";
  openWith({});
  ASSERT_TRUE(importPicture(3));
  EXPECT_EQ(draftPictures().first().toMap().value("type"), 0);
}

TEST_F(Artwork, PicturesOfAReadOnlySourceCanStillBeExtracted) {
  source.insert("sourceReadOnly", true);
  openWith({picture(3, 9)});
  EXPECT_FALSE(doc().artworkWritable());
  EXPECT_FALSE(importPicture(1));
  replies["artwork-extract"] = okWith([this](FileResult& r) { r.outputPath = folder.filePath("out.png"); });
  EXPECT_TRUE(runs([&] { doc().extractArtwork(0, QUrl::fromLocalFile(folder.filePath("out.png"))); }));
  EXPECT_EQ(calls.last().input.value("data"), pictures[0].toMap().value("data"));
  EXPECT_EQ(doc().status(), "Artwork extracted to " + folder.filePath("out.png"));
  EXPECT_FALSE(runs([&] { doc().extractArtwork(1, QUrl::fromLocalFile(folder.filePath("b.png"))); }));
  EXPECT_FALSE(runs([&] { doc().extractArtwork(0, QUrl("https://example.com/b.png")); }));
}

}  // namespace
}  // namespace sonmill::testing
