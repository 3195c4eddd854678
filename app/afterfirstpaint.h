#pragma once
// Runs an action once, on the event thread, as soon as the first top-level
// window has been painted and the events waiting then are handled: work that
// can wait for the first thing the user sees, but not for much else.

#include <QObject>
#include <functional>

namespace harumoa {

class AfterFirstPaint final : public QObject {
  public:
    explicit AfterFirstPaint(std::function<void()> action);
    ~AfterFirstPaint() override;
    AfterFirstPaint(const AfterFirstPaint&) = delete;
    AfterFirstPaint& operator=(const AfterFirstPaint&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> action_;
    bool watching_ = true;
};

}  // namespace harumoa
