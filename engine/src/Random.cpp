/*
 * Generates pseudo-random numbers from a 64-bit seed. Seed expands it into the state words,
 * NextU64 steps that state, and both Range methods and NextDouble shape its output, so the same
 * seed and the same calls give the same values.
 */
#include "engine/Random.h"

namespace Engine
{
namespace
{

std::uint64_t SplitMix(std::uint64_t& _x)
{
    std::uint64_t z = (_x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t _x, int _k)
{
    // _k must be 1 to 63, since shifting a 64-bit value by 64 is undefined.
    return (_x << _k) | (_x >> (64 - _k));
}

} // namespace

void RandomGenerator::Seed(std::uint64_t _seed)
{
    // SplitMix advances _seed on each call, so the words differ and even seed 0 avoids an all-zero
    // state, from which NextU64 would return only zeros.
    for (auto& word : m_State)
        word = SplitMix(_seed);
}

std::uint64_t RandomGenerator::NextU64()
{
    const std::uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
    // Taken before m_State[1] changes below; the xor steps build on each other, so their order
    // matters.
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 45);
    return result;
}

int RandomGenerator::Range(int _min, int _maxExclusive)
{
    if (_maxExclusive <= _min)
        return _min;
    // Widened first, as INT_MIN to INT_MAX overflows an int. The limit below is a multiple of
    // span: if draws ended at 255, a span of 6 would give 252, and 252 to 255 would be drawn
    // again.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(_maxExclusive) - _min);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do
        draw = NextU64();
    while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(_min) + static_cast<std::int64_t>(draw % span));
}

double RandomGenerator::NextDouble()
{
    // Keeps the top 53 bits, as many as a double holds exactly, which gives 0 up to 1 - 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

float RandomGenerator::Range(float _min, float _max)
{
    // Narrowing to float can round a draw up to 1, so _max itself is a possible result.
    return _min + static_cast<float>(NextDouble()) * (_max - _min);
}

RandomGenerator& Random::Shared()
{
    static RandomGenerator generator(0);
    return generator;
}

} // namespace Engine
