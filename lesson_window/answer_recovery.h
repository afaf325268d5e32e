// The pace of the recovery file (answers_report.h): brought up to date a
// few seconds after the student stops typing, and at least every half
// minute while the student types on; never while nothing is typed.
#pragma once

#include <cstdint>

class RecoveryPace {
 public:
  static constexpr int kTickMs = 500;
  static constexpr int kQuietTicks = 6;     // 3 s without a key
  static constexpr int kLongestTicks = 60;  // 30 s of typing without a pause

  // `edit`: the text boxes' edit clock (ui::TextBox::EditClock()) now.
  explicit RecoveryPace(std::uint64_t edit) : kept_(edit), seen_(edit) {}
  // One tick of the timer: true when the file is due now.
  bool Tick(std::uint64_t edit);

 private:
  std::uint64_t kept_;  // the clock when the file was last brought up to date
  std::uint64_t seen_;  // the clock at the last tick
  int quiet_ = 0;       // ticks since the last key
  int waiting_ = 0;     // ticks since the first key not yet in the file
};
