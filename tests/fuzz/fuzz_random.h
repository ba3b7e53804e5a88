#pragma once
// The fuzz driver's random numbers: small, fast and the same on every run for
// the same seed, so that any case can be made again from its number alone.
#include <cstddef>
#include <cstdint>

namespace fuzz {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    // The random source of case `index` of input kind `kind` under `seed`.
    static Random ForCase(uint64_t seed, int kind, uint64_t index) {
        Random mix(seed ^ (uint64_t(kind) << 56) ^ (index * 0x9E3779B97F4A7C15ull));
        return Random(mix.Next());
    }

    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound - 1 (0 when bound is 0).
    size_t Below(size_t bound) { return bound ? size_t(Next() % bound) : 0; }
    bool OneIn(size_t n) { return Below(n) == 0; }
    uint8_t Byte() { return uint8_t(Next()); }

private:
    uint64_t state_;
};

}  // namespace fuzz
