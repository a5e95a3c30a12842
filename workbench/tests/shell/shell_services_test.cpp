// The structured re-encoding pair and the report runs' item lookup.
#include "selfcheck/self_check.h"
#include "shell/structured.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace sonmill {
namespace {

TEST(Structured, EncodesAndRefuses) {
  EXPECT_EQ(encodeStructured(kolo::json::Value::object(), StructuredJson), "{}");
  EXPECT_TRUE(transcodeStructured("", StructuredJson).isEmpty());
  EXPECT_TRUE(transcodeStructured("{\"a\":", StructuredJson).isEmpty());
  EXPECT_TRUE(transcodeStructured("{}", 7).isEmpty());
  const kolo::json::Value document = {{"title", "Song"}, {"values", {1, 2, 3}}};
  const QByteArray gcf = encodeStructured(document, StructuredGcf);
  ASSERT_TRUE(gcf.startsWith("GCF"));
  EXPECT_EQ(transcodeStructured(gcf, StructuredJson), encodeStructured(document, StructuredJson));
  const QByteArray automatic = encodeStructured(document, StructuredAuto);
  EXPECT_LE(automatic.size(), encodeStructured(document, StructuredJson).size());
}

TEST(FindItem, SearchesTheItemTreeDepthFirst) {
  QQmlApplicationEngine engine;
  engine.loadData(R"(
import QtQuick
Window {
    Item {
        objectName: "outer"
        Item { objectName: "inner"; Item { objectName: "outer" } }
        Item { objectName: "second"; QtObject { objectName: "plain" } }
    }
})");
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
  ASSERT_TRUE(window);
  QQuickItem* root = window->contentItem();
  QQuickItem* outer = SelfCheck::findItem(root, "outer");
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->parentItem(), root) << "the shallow match comes first";
  EXPECT_EQ(SelfCheck::findItem(outer, "outer"), outer);
  EXPECT_TRUE(SelfCheck::findItem(root, "second"));
  EXPECT_FALSE(SelfCheck::findItem(root, "plain")) << "plain objects are not items";
  EXPECT_FALSE(SelfCheck::findItem(root, "Outer"));
}

}  // namespace
}  // namespace sonmill
