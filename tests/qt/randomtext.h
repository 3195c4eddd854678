#pragma once
// Random choices that repeat exactly for a seed on every platform: the
// engine's sequence is fixed by the standard, the distributions here are ours.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

namespace harumoa::testing {

class Dice {
  public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int p) { return below(100) < p; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

  private:
    std::mt19937 engine_;
};

// The text as a Japanese input method types it: digits, points and minus
// signs full-width.
QString Widen(const QString& text);

// A value a person might mean for the box: mostly inside the range the
// calculation accepts, sometimes on or just past a bound, now and then in a
// short form ("-.5", "+7") or with a half that the whole-number fields round.
QString FieldValue(std::string_view box, Dice& dice);

// Clipboard text: numbers in every form the reader knows, words, blanks,
// line breaks, characters outside the basic plane, and now and then a lot.
QString PasteText(Dice& dice);

}  // namespace harumoa::testing
