// One lyric line drawn as a cached texture with the sung characters
// underlined ("CachedLyricText" in QML). Text, size, width and font changes
// lay out again; colour, window and pixel ratio changes rasterise again; a
// highlight change only moves the underline bars.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QTextLayout>

namespace kolo::qtquick {

class KoloLyricText : public QQuickItem {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(double pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(int highlightStart READ highlightStart WRITE setHighlightStart NOTIFY highlightChanged)
  Q_PROPERTY(int highlightEnd READ highlightEnd WRITE setHighlightEnd NOTIFY highlightChanged)
  Q_PROPERTY(quint64 layoutRevision READ layoutRevision NOTIFY layoutChanged)
  Q_PROPERTY(quint64 rasterRevision READ rasterRevision NOTIFY rasterChanged)
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged)

 public:
  explicit KoloLyricText(QQuickItem* parent = nullptr);
  ~KoloLyricText() override;

  QString text() const { return text_; }
  void setText(const QString& text);
  double pixelSize() const { return pixelSize_; }
  void setPixelSize(double pixelSize);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  int highlightStart() const { return highlightStart_; }
  void setHighlightStart(int start);
  int highlightEnd() const { return highlightEnd_; }
  void setHighlightEnd(int end);
  quint64 layoutRevision() const { return layoutRevision_; }
  quint64 rasterRevision() const { return rasterRevision_; }
  double contentHeight() const { return contentHeight_; }

 signals:
  void textChanged();
  void pixelSizeChanged();
  void colorChanged();
  void highlightChanged();
  void layoutChanged();
  void rasterChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
  void updatePolish() override;

 private:
  friend class KoloLyricTextTestAccess;

  void markLayoutDirty();
  void markRasterDirty();
  void layOut();
  void rasterise();
  void rebuildHighlightBars();

  QImage raster_;
  QList<QRectF> highlightBars_;
  quint64 rasterRevision_ = 0;
  bool rasterDirty_ = true;
  QString text_;
  double pixelSize_ = 32.0;
  QColor color_ = Qt::white;
  int highlightStart_ = -1;
  int highlightEnd_ = -1;
  QTextLayout layout_;
  QList<int> clusterBoundaries_;
  double contentHeight_ = 0;
  quint64 layoutRevision_ = 0;
  bool layoutDirty_ = true;
};

}  // namespace kolo::qtquick
