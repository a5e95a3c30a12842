#include "lyric_text/lyric_text_item.h"

#include "lyric_text/lyric_text_rules.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QSGSimpleTextureNode>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {

namespace {

constexpr QChar kLineSeparator(0x2028);

class LyricNode : public QSGNode {
 public:
  QSGSimpleTextureNode* texture = nullptr;
  QSGNode* bars = nullptr;
  qint64 uploadedRevision = -1;
};

}  // namespace

KoloLyricText::KoloLyricText(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  layout_.setCacheEnabled(true);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
  polish();
}

KoloLyricText::~KoloLyricText() = default;

void KoloLyricText::markLayoutDirty() {
  layoutDirty_ = true;
  polish();
}

void KoloLyricText::markRasterDirty() {
  rasterDirty_ = true;
  polish();
}

void KoloLyricText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  markLayoutDirty();
  emit textChanged();
}

void KoloLyricText::setPixelSize(double pixelSize) {
  if (!std::isfinite(pixelSize) || pixelSize <= 0 || pixelSize == pixelSize_) return;
  pixelSize_ = pixelSize;
  markLayoutDirty();
  emit pixelSizeChanged();
}

void KoloLyricText::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  markRasterDirty();
  emit colorChanged();
}

void KoloLyricText::setHighlightStart(int start) {
  if (start == highlightStart_) return;
  highlightStart_ = start;
  rebuildHighlightBars();
  emit highlightChanged();
}

void KoloLyricText::setHighlightEnd(int end) {
  if (end == highlightEnd_) return;
  highlightEnd_ = end;
  rebuildHighlightBars();
  emit highlightChanged();
}

bool KoloLyricText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationFontChange) markLayoutDirty();
  return false;
}

void KoloLyricText::itemChange(ItemChange change, const ItemChangeData& value) {
  if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) markRasterDirty();
  QQuickItem::itemChange(change, value);
}

void KoloLyricText::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  if (newGeometry.width() != oldGeometry.width()) markLayoutDirty();
  QQuickItem::geometryChange(newGeometry, oldGeometry);
}

void KoloLyricText::updatePolish() {
  if (layoutDirty_) layOut();
  if (rasterDirty_) rasterise();
  rebuildHighlightBars();
}

void KoloLyricText::layOut() {
  layoutDirty_ = false;
  QString shown = text_;
  shown.replace(QLatin1Char('\n'), kLineSeparator);
  QFont font = QGuiApplication::font();
  font.setPixelSize(lyricFontPixelSize(pixelSize_));
  font.setWeight(QFont::Bold);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout_.setText(shown);
  layout_.setFont(font);
  layout_.setTextOption(option);
  const double lineWidth = std::max(width(), 1.0);
  double y = 0;
  layout_.beginLayout();
  for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout_.endLayout();
  clusterBoundaries_ = {0};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_);
  for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary())
    clusterBoundaries_.append(int(next));
  contentHeight_ = y;
  ++layoutRevision_;
  setImplicitHeight(contentHeight_);
  emit layoutChanged();
  rasterDirty_ = true;
}

void KoloLyricText::rasterise() {
  rasterDirty_ = false;
  const double w = std::max(width(), 1.0);
  const double h = std::max(contentHeight_, 1.0);
  const double ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const double scale = lyricRasterScale(ratio, w, h);
  QImage image(std::max(1, int(std::floor(scale * w))), std::max(1, int(std::floor(scale * h))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setPen(color_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout_.draw(&painter, QPointF(0, 0));
  }
  raster_ = std::move(image);
  ++rasterRevision_;
  emit rasterChanged();
}

void KoloLyricText::rebuildHighlightBars() {
  highlightBars_.clear();
  if (!layoutDirty_ && highlightStart_ >= 0 && highlightStart_ < highlightEnd_ && !clusterBoundaries_.isEmpty()) {
    const int length = int(text_.size());
    const int s = std::min(highlightStart_, length);
    const int e = std::min(std::max(highlightEnd_, s), length);
    auto first = std::upper_bound(clusterBoundaries_.cbegin(), clusterBoundaries_.cend(), s);
    if (first != clusterBoundaries_.cbegin()) --first;
    const auto last = std::lower_bound(clusterBoundaries_.cbegin(), clusterBoundaries_.cend(), e);
    const QFontMetricsF metrics(layout_.font());
    QList<QRectF> bars;
    for (auto it = first; it != last; ++it) {
      const int p = *it;
      if (p >= length || text_.at(p) == QLatin1Char('\n')) continue;
      const QTextLine line = layout_.lineForTextPosition(p);
      if (!line.isValid()) continue;
      const double x1 = line.cursorToX(p, QTextLine::Leading);
      const double x2 = line.cursorToX(p, QTextLine::Trailing);
      if (std::fabs(x2 - x1) < 0.01) continue;
      bars.append(QRectF(std::min(x1, x2), line.y() + line.ascent() + metrics.underlinePos(), std::fabs(x2 - x1),
                         std::max(metrics.lineWidth(), 1.0)));
    }
    highlightBars_ = mergeHighlightBars(std::move(bars));
  }
  update();
}

QSGNode* KoloLyricText::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) {
  auto* node = static_cast<LyricNode*>(oldNode);
  if (!node) {
    node = new LyricNode;
    node->texture = new QSGSimpleTextureNode;
    node->texture->setOwnsTexture(true);
    node->bars = new QSGNode;
    node->appendChildNode(node->texture);
    node->appendChildNode(node->bars);
  }
  if (qint64(rasterRevision_) != node->uploadedRevision && !raster_.isNull() && window()) {
    node->texture->setTexture(window()->createTextureFromImage(raster_));
    node->texture->setFiltering(QSGTexture::Linear);
    node->uploadedRevision = qint64(rasterRevision_);
  }
  node->texture->setRect(QRectF(0, 0, width(), contentHeight_));
  while (node->bars->childCount() > highlightBars_.size()) {
    QSGNode* surplus = node->bars->lastChild();
    node->bars->removeChildNode(surplus);
    delete surplus;
  }
  while (node->bars->childCount() < highlightBars_.size()) node->bars->appendChildNode(window()->createRectangleNode());
  QSGNode* child = node->bars->firstChild();
  for (const QRectF& bar : highlightBars_) {
    auto* rectangle = static_cast<QSGRectangleNode*>(child);
    rectangle->setRect(bar);
    rectangle->setColor(color_);
    child = child->nextSibling();
  }
  return node;
}

}  // namespace kolo::qtquick
