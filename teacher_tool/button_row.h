// The row of push buttons of the teacher's windows: each button runs its
// action when clicked, for as long as the window (the context) lives.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>

#include <utility>

class ButtonRow : public QHBoxLayout {
 public:
  explicit ButtonRow(QObject* context) : context_(context) {}

  // A button at the row's end.
  template <typename Action>
  QPushButton* add(const QString& text, Action action) {
    auto* button = new QPushButton(text);
    connect(button, &QPushButton::clicked, context_, std::move(action));
    addWidget(button);
    return button;
  }

 private:
  QObject* context_;
};
