#pragma once

#include <utility>

namespace harumoa {

// Puts a replacement in place through `Set` (which returns what it replaced)
// for as long as the object lives, then puts the previous one back.
template <class Value, Value (*Set)(Value)>
class ScopedOverride {
  public:
    explicit ScopedOverride(Value replacement) : previous_(Set(std::move(replacement))) {}
    ~ScopedOverride() { Set(std::move(previous_)); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

  private:
    Value previous_;
};

}  // namespace harumoa
