#include "platform/qt/guard.h"

#include <QScopeGuard>
#include <QSet>
#include <cstdio>
#include <exception>

namespace {

FaultPresenter& Presenter() {
  static FaultPresenter presenter;
  return presenter;
}

// Each fault is written and shown once: a fault that repeats on every tick
// must not bury the student under boxes (nor the error output under lines),
// and a fault while the box is open is shown when it comes again later.
void Report(const QString& what) {
  static QSet<QString> written;
  static QSet<QString> shown;
  static bool showing = false;
  if (!written.contains(what)) {
    written.insert(what);
    std::fprintf(stderr, "drn2: %s\n", qPrintable(what));
  }
  if (showing || shown.contains(what) || !Presenter()) return;
  shown.insert(what);
  showing = true;
  const auto done = qScopeGuard([] { showing = false; });
  try {
    Presenter()(what);
  } catch (...) {
    // Written above already; nothing more can be shown.
  }
}

}  // namespace

void SetFaultPresenter(FaultPresenter presenter) { Presenter() = std::move(presenter); }

bool Guarded(const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    Report(QString::fromLocal8Bit(e.what()));
  } catch (...) {
    Report(QStringLiteral("unknown exception"));
  }
  return false;
}
