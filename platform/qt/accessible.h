// What screen readers are told beyond Qt's own widgets: a ribbon is a
// progress bar with its value, a picture box is an image even when empty,
// and widgets that only draw (the focus ring, the part of a ribbon that
// carries no value) are not in the tree at all.
#pragma once

#include "platform/controls.h"

#include <QLabel>
#include <QWidget>

// The widget of a filled shape; with progress it reads as a progress bar.
class ShapeWidget : public QWidget {
 public:
  using QWidget::QWidget;
  const ui::Progress& progress() const { return progress_; }
  void setProgress(const ui::Progress& progress);

 private:
  ui::Progress progress_;
};

// The widget of a picture box: an image to screen readers, with a picture
// or without one.
class PictureWidget : public QLabel {
 public:
  using QLabel::QLabel;
};

// `widget` is drawing only: its parent does not list it to screen readers.
void LeaveOutOfAccessibleTree(QWidget* widget);

// Makes Qt ask for the interfaces above (once per program).
void InstallAccessibleInterfaces();
