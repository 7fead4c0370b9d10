/*
 * Builds icons whose square pictures are made on demand. LazyIcon stores the ascending sizes and
 * the maker in one shared Pictures and hands it to LazyIconEngine, whose clones share it, so a
 * picture made through any copy is reused by all. Size questions are answered from the size list
 * alone. pixmap picks a size with Best, makes or reuses that picture through At, scales it to
 * actualSize and lets the style derive non-normal modes. paint asks pixmap for device pixels.
 */
#include "app/widgets/lazy_icon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <memory>
#include <utility>

namespace quenvik {

namespace {

// The pictures made so far, shared by the copies of one icon.
struct Pictures {
  QList<int> sizes;
  IconPictureMaker make;
  std::map<int, QPixmap> made;

  const QPixmap& At(int size) {
    auto it = made.find(size);
    // The maker runs once per size; its result is kept even when null.
    if (it == made.end()) it = made.emplace(size, make(size)).first;
    return it->second;
  }
};

class LazyIconEngine final : public QIconEngine {
 public:
  explicit LazyIconEngine(std::shared_ptr<Pictures> pictures) : pictures_(std::move(pictures)) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int best = Best(size);
    // With no sizes, Best gives 0 and an empty size or pixmap is returned.
    if (best <= 0) return {};
    QSize actual(best, best);
    // Only shrinking happens: e.g. 256 asked to fit 100 x 60 becomes 60 x 60.
    if (actual.width() > size.width() || actual.height() > size.height()) {
      actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const int best = Best(size);
    if (best <= 0) return {};
    QPixmap picture = pictures_->At(best);
    const QSize actual = actualSize(size, mode, state);
    if (!picture.isNull() && picture.size() != actual) {
      // The scaled copy is not cached; the cache keeps the picture at its own size.
      picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (mode != QIcon::Normal && !picture.isNull()) {
      // As an icon of plain pictures: the style makes the other modes' pictures.
      if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QPixmap made = app->style()->generatedIconPixmap(mode, picture, &option);
        if (!made.isNull()) picture = made;
      }
    }
    return picture;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
    // E.g. a 16 x 16 rect on a ratio-2 device asks for 32 x 32, which shows as 16 x 16 and is
    // centred in the rect.
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    if (picture.isNull()) return;
    picture.setDevicePixelRatio(scale);
    const QSize shown = picture.deviceIndependentSize().toSize();
    const QPoint corner(rect.x() + (rect.width() - shown.width()) / 2,
                        rect.y() + (rect.height() - shown.height()) / 2);
    painter->drawPixmap(corner, picture);
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : pictures_->sizes) sizes.push_back(QSize(size, size));
    return sizes;
  }

  QString key() const override { return QStringLiteral("quenvik-lazy"); }
  QIconEngine* clone() const override { return new LazyIconEngine(pictures_); }

 private:
  // The smallest size that covers `wanted`, else the biggest; 0 when there is none.
  int Best(const QSize& wanted) const {
    // E.g. sizes 48, 128, 256: wanted 64 gives 128, wanted 300 runs past all and gives 256.
    int best = 0;
    for (const int size : pictures_->sizes) {
      best = size;
      if (size >= wanted.width() && size >= wanted.height()) break;
    }
    return best;
  }

  std::shared_ptr<Pictures> pictures_;
};

}  // namespace

QIcon LazyIcon(QList<int> sizes, IconPictureMaker make) {
  auto pictures = std::make_shared<Pictures>();
  pictures->sizes = std::move(sizes);
  pictures->make = std::move(make);
  return QIcon(new LazyIconEngine(std::move(pictures)));
}

}  // namespace quenvik
