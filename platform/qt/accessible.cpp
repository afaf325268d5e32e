/*
 * Gives Qt's accessibility layer custom interfaces through a factory that is installed once. Shape
 * widgets become progress bars with value, range and text, picture widgets become images, and
 * exact QWidget containers list only the children that are not left out. ShapeWidget::setProgress
 * stores the progress and raises a value-change event so that screen readers hear updates.
 */
#include "platform/qt/accessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QVariant>

namespace {

const char kLeftOut[] = "drn2LeftOutOfAccessibleTree";

// A widget is hidden from its container when LeaveOutOfAccessibleTree flagged it, or when it is a
// shape whose maximum is not above its minimum. A null object is kept.
bool LeftOut(QObject* object) {
  if (!object) return false;
  if (object->property(kLeftOut).toBool()) return true;
  const auto* shape = dynamic_cast<ShapeWidget*>(object);
  return shape && !shape->progress().shown();
}

class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ProgressAccessible(ShapeWidget* shape) : QAccessibleWidget(shape, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The role follows the current progress, so a shape whose range collapses reads as a plain
  // client area instead of a progress bar.
  QAccessible::Role role() const override { return progress().shown() ? QAccessible::ProgressBar : QAccessible::Client; }
  QString text(QAccessible::Text t) const override {
    if ((t == QAccessible::Value || t == QAccessible::Description) && progress().shown()) return progress().text;
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return progress().value; }
  void setCurrentValue(const QVariant&) override {}  // shown, not set
  QVariant maximumValue() const override { return progress().maximum; }
  QVariant minimumValue() const override { return progress().minimum; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const ui::Progress& progress() const { return static_cast<ShapeWidget*>(widget())->progress(); }
};

class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit PictureAccessible(PictureWidget* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString imageDescription() const override { return text(QAccessible::Name); }
  // Reports the size of the pixmap shown, so an empty box reports the size of an empty pixmap.
  QSize imageSize() const override { return static_cast<QLabel*>(widget())->pixmap().size(); }
  QPoint imagePosition() const override { return rect().topLeft(); }
};

// A plain widget that holds others: lists its children but those left out.
class AreaAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;
  int childCount() const override { return static_cast<int>(kept().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAccessibleInterface*> children = kept();
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return static_cast<int>(kept().indexOf(const_cast<QAccessibleInterface*>(child)));
  }

 private:
  QList<QAccessibleInterface*> kept() const {
    QList<QAccessibleInterface*> children;
    // Filters Qt's own child list. Because childCount, child and indexOfChild all use this one
    // filtered list, their indices agree.
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      if (c && !LeftOut(c->object())) children.append(c);
    }
    return children;
  }
};

QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* shape = dynamic_cast<ShapeWidget*>(widget)) return new ProgressAccessible(shape);
  if (auto* picture = dynamic_cast<PictureWidget*>(widget)) return new PictureAccessible(picture);
  // Only exact QWidget instances get the filtering container. For any other widget the factory
  // returns null, so Qt uses its own interface.
  if (className == QLatin1String("QWidget") && widget->metaObject() == &QWidget::staticMetaObject) {
    return new AreaAccessible(widget);
  }
  return nullptr;
}

}  // namespace

void ShapeWidget::setProgress(const ui::Progress& progress) {
  // Unchanged progress sends nothing. An event is raised only while accessibility is active and
  // the progress has a range.
  if (progress == progress_) return;
  progress_ = progress;
  if (QAccessible::isActive() && progress_.shown()) {
    QAccessibleValueChangeEvent event(this, progress_.value);
    QAccessible::updateAccessibility(&event);
  }
}

void LeaveOutOfAccessibleTree(QWidget* widget) { widget->setProperty(kLeftOut, true); }

void InstallAccessibleInterfaces() {
  // The static initialiser installs the factory on the first call only, so CreateControlWidget can
  // call this for every widget.
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    return true;
  }();
  (void)installed;
}
