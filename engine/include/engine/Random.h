#pragma once

#include <cstdint>

namespace Engine
{

// A small deterministic generator (xoshiro256**), the same on every platform and library.
class RandomGenerator
{
public:
    explicit RandomGenerator(std::uint64_t _seed = 0) { Seed(_seed); }

    void Seed(std::uint64_t _seed);
    std::uint64_t NextU64();
    // Uniform in [_min, _maxExclusive); _min when the range is empty.
    int Range(int _min, int _maxExclusive);
    // Uniform in [_min, _max].
    float Range(float _min, float _max);
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [0, _n); 0 when _n <= 0.
    int Next(int _n) { return Range(0, _n); }

private:
    std::uint64_t m_State[4] = {};
};

// The shared generator that game code draws from; every other generator takes its seed from it.
class Random
{
public:
    static void InitState(std::uint64_t _seed) { Shared().Seed(_seed); }
    static int Range(int _min, int _maxExclusive) { return Shared().Range(_min, _maxExclusive); }
    static float Range(float _min, float _max) { return Shared().Range(_min, _max); }
    static float value() { return static_cast<float>(Shared().NextDouble()); }
    // A seed for a generator of its own.
    static std::uint64_t NextSeed() { return Shared().NextU64(); }
    static RandomGenerator& Shared();
};

} // namespace Engine
