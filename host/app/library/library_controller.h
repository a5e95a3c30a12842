// The Qt Quick facade of the song library ("library"). Stand-in: the change
// signal, the index progress percent and the page state the operator state
// writes; search and paging come with the library.
#pragma once

#include "library/library_page.h"

#include <QObject>

namespace kolo::qtquick {

class KoloQtQuickOperatorState;

class KoloLibraryController : public QObject {
  Q_OBJECT
  Q_PROPERTY(int indexProgressPercent READ indexProgressPercent WRITE setIndexProgressPercent NOTIFY changed)
  Q_PROPERTY(int page READ page NOTIFY changed)
  Q_PROPERTY(int pageSize READ pageSize NOTIFY changed)
  Q_PROPERTY(int total READ total NOTIFY changed)
  Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)

 public:
  KoloLibraryController(KoloQtQuickOperatorState* state, QObject* parent);

  int indexProgressPercent() const { return indexProgressPercent_; }
  void setIndexProgressPercent(int percent);
  int page() const { return page_; }
  int pageSize() const { return pageSize_; }
  void setPageSize(int rows);
  int total() const { return total_; }
  int pageCount() const;

 signals:
  void changed();

 private:
  KoloQtQuickOperatorState* state_;
  int indexProgressPercent_ = 0;
  int page_ = 1;
  int pageSize_ = 100;
  int total_ = 0;
};

}  // namespace kolo::qtquick
