#include "audience/audience_image_check.h"
#include "audience/audience_overlay.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

namespace kolo::qtquick {
namespace {

QVariantMap layer(const QString& id, const QString& type = QStringLiteral("text"), QVariantMap more = {}) {
  more.insert(QStringLiteral("id"), id);
  more.insert(QStringLiteral("type"), type);
  return more;
}

QVariantList layersOf(const QVariantMap& document) { return document.value(QStringLiteral("layers")).toList(); }

TEST(AudienceOverlay, AnEmptyDocumentTakesTheDefaults) {
  const QVariantMap normal = normalizeAudienceOverlay({{"other", 1}});
  EXPECT_EQ(normal, (QVariantMap{{"path", ""}, {"enabled", true}, {"x", 40}, {"y", 40}, {"width", 320},
                                 {"layers", QVariantList{}}}));
}

TEST(AudienceOverlay, NumbersAreBoundedAndRounded) {
  struct Case {
    const char* key;
    QVariant value;
    int expected;
  };
  const Case cases[] = {{"width", 10, 40},          {"width", 9000, 4096},     {"x", -5, 0},
                        {"x", "no number", 40},     {"y", 2.5, 3},             {"y", std::nan(""), 40},
                        {"x", "12.4", 12},          {"width", QVariantList{}, 320}};
  for (const Case& c : cases) {
    EXPECT_EQ(normalizeAudienceOverlay({{c.key, c.value}}).value(c.key).toInt(), c.expected) << c.key;
  }
}

TEST(AudienceOverlay, LayerFieldsAreNormalised) {
  const QString longText = QString(600, 'x');
  const QVariantMap doc{{"layers", QVariantList{layer("a", "text",
                                                      {{"fontSize", 500},
                                                       {"color", "red"},
                                                       {"text", longText},
                                                       {"layers", QVariantList{layer("nested")}}}),
                                                layer("b", "text", {{"fontSize", "big"}, {"color", "nonsense"}}),
                                                layer("c", "image", {{"path", "  /img/c.png  "}})}}};
  const QVariantList layers = layersOf(normalizeAudienceOverlay(doc));
  ASSERT_EQ(layers.size(), 3);
  const QVariantMap a = layers[0].toMap();
  EXPECT_EQ(a.value("fontSize").toDouble(), 220);
  EXPECT_EQ(a.value("color"), "#ffff0000");
  EXPECT_EQ(a.value("text").toString().size(), 512);
  EXPECT_FALSE(a.contains("layers"));
  const QVariantMap b = layers[1].toMap();
  // A text that is no number counts as 0 before the clamp.
  EXPECT_EQ(b.value("fontSize").toDouble(), 12);
  EXPECT_EQ(b.value("color"), "#ffffffff");
  EXPECT_EQ(layers[2].toMap().value("path"), "/img/c.png");
  EXPECT_EQ(normalizeAudienceOverlay({{"layers", QVariantList{layer("d")}}}).value("layers").toList()[0].toMap().value(
                "fontSize"),
            34.0);
}

TEST(AudienceOverlay, IdsAndTypesDecideWhichLayersStay) {
  const QVariantList input{layer("same"),           layer("same", "image"), layer("", "text"),
                           layer("t", "Text"),      layer("t", "image"),    QStringLiteral("not a map"),
                           layer(QString(70, 'k'))};
  const QVariantList layers = layersOf(normalizeAudienceOverlay({{"layers", input}}));
  ASSERT_EQ(layers.size(), 3);
  EXPECT_EQ(layers[0].toMap().value("type"), "text");
  // A refused type does not take its id from a later layer.
  EXPECT_EQ(layers[1].toMap().value("id"), "t");
  EXPECT_EQ(layers[1].toMap().value("type"), "image");
  EXPECT_EQ(layers[2].toMap().value("id").toString().size(), 64);
}

TEST(AudienceOverlay, CutsNeverKeepHalfAPair) {
  const QString mic = QString::fromUtf8("\xF0\x9F\x8E\xA4");
  const QVariantMap doc{{"path", QString(8191, 'p') + mic},
                        {"layers", QVariantList{layer(QString(63, 'i') + mic, "text", {{"text", QString(511, 't') + mic}})}}};
  const QVariantMap normal = normalizeAudienceOverlay(doc);
  EXPECT_EQ(normal.value("path").toString(), QString(8191, 'p'));
  const QVariantMap cut = layersOf(normal).value(0).toMap();
  EXPECT_EQ(cut.value("id").toString(), QString(63, 'i'));
  EXPECT_EQ(cut.value("text").toString(), QString(511, 't'));
}

TEST(AudienceOverlay, AtMostThirtyTwoLayersOutOfTenThousand) {
  QVariantList input;
  for (int i = 0; i < 10000; ++i) input.append(layer(QString::number(i), "text", {{"layers", QVariantList{layer("n")}}}));
  const QVariantList layers = layersOf(normalizeAudienceOverlay({{"layers", input}}));
  ASSERT_EQ(layers.size(), 32);
  EXPECT_EQ(layers.last().toMap().value("id"), "31");
}

TEST(AudienceOverlay, ANewTextLayerNormalisesToTheDefaults) {
  const QVariantMap doc{{"layers", QVariantList{newAudienceOverlayLayer("text", "/ignored")}}};
  const QVariantMap added = layersOf(normalizeAudienceOverlay(doc)).value(0).toMap();
  EXPECT_EQ(added.value("text"), "New message");
  EXPECT_EQ(added.value("id").toString().size(), 36);
  EXPECT_EQ(added.value("x"), 40);
  EXPECT_EQ(added.value("width"), 320);
  EXPECT_EQ(added.value("fontSize"), 34.0);
  EXPECT_EQ(added.value("color"), "#ffffffff");
  EXPECT_EQ(added.value("enabled"), true);
}

// A stored layer is shared as it is; one wrong detail still sends it through
// the full normalisation.
TEST(AudienceOverlay, NearlyNormalLayersAreStillRepaired) {
  const QVariantMap normal =
      layersOf(normalizeAudienceOverlay({{"layers", QVariantList{layer("a", "text", {{"text", "Hi"}})}}})).first().toMap();
  EXPECT_EQ(layersOf(normalizeAudienceOverlay({{"layers", QVariantList{normal}}})).first().toMap(), normal);
  struct Case {
    const char* key;
    QVariant value;
    QVariant repaired;
  };
  const Case cases[] = {{"color", "#FFFF0000", "#ffff0000"}, {"fontSize", 34, 34.0},   {"fontSize", 300.0, 220.0},
                        {"width", 5000, 4096},               {"x", -1, 0},             {"text", " Hi ", "Hi"},
                        {"path", " /a.png", "/a.png"},       {"enabled", "yes", true}, {"y", 7.6, 8}};
  for (const Case& c : cases) {
    QVariantMap changed = normal;
    changed.insert(c.key, c.value);
    const QVariantMap repaired = layersOf(normalizeAudienceOverlay({{"layers", QVariantList{changed}}})).first().toMap();
    EXPECT_EQ(repaired.value(c.key), c.repaired) << c.key;
    EXPECT_EQ(repaired.value(c.key).metaType(), c.repaired.metaType()) << c.key;
  }
}

class AudienceImageCheck : public ::testing::Test {
 protected:
  QString file(const QString& name) const { return dir_.filePath(name); }
  QString png(const QString& name) const {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(file(name), "PNG");
    return file(name);
  }
  QTemporaryDir dir_;
};

TEST_F(AudienceImageCheck, OnlyReadableImagesThatAreRegularFilesPass) {
  const QString image = png(QStringLiteral("logo.png"));
  QFile text(file(QStringLiteral("notes.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an image");
  text.close();
  ASSERT_EQ(::symlink(image.toUtf8().constData(), file(QStringLiteral("link.png")).toUtf8().constData()), 0);
  struct Case {
    QString given;
    bool valid;
  };
  const Case cases[] = {{image, true},
                        {QStringLiteral("  ") + image + QStringLiteral(" "), true},
                        {QUrl::fromLocalFile(image).toString(), true},
                        {file(QStringLiteral("notes.txt")), false},
                        {file(QStringLiteral("link.png")), false},
                        {dir_.path(), false},
                        {file(QStringLiteral("missing.png")), false},
                        {QString(), false}};
  for (const Case& c : cases) {
    const QVariantMap result = checkAudienceImageFile(c.given);
    EXPECT_EQ(result.value("valid").toBool(), c.valid) << c.given.toStdString();
    if (c.valid) {
      EXPECT_EQ(result.value("path"), image);
    }
  }
}

// A FIFO named as the image must not hold the worker: nobody ever writes to it.
TEST_F(AudienceImageCheck, AFifoIsRefusedWithoutBlocking) {
  const QString fifo = file(QStringLiteral("pipe.png"));
  ASSERT_EQ(::mkfifo(fifo.toUtf8().constData(), 0600), 0);
  EXPECT_FALSE(checkAudienceImageFile(fifo).value("valid").toBool());
}

}  // namespace
}  // namespace kolo::qtquick
