#include "RandomSource.h"

#include <chrono>

namespace {

std::uint32_t clockSeed()
{
    // The counter keeps two reseeds within one clock tick from repeating an order.
    static std::uint32_t reseeds = 0;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32)) ^ (++reseeds * 0x9E3779B9u);
}

} // namespace

RandomSource::~RandomSource() = default;

float unitFractionFromBits(std::uint32_t bits)
{
    // A float holds 24 significant bits: the top 24 bits over 2^24 are exact, and the largest
    // is 1 - 2^-24. Dividing all 32 bits by 2^32 would round the top values up to 1.
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

ClockRandomSource::ClockRandomSource() : m_engine(clockSeed()) {}

void ClockRandomSource::reseedFromClock()
{
    m_engine.seed(clockSeed());
}

float ClockRandomSource::next()
{
    return unitFractionFromBits(static_cast<std::uint32_t>(m_engine()));
}

SeededRandomSource::SeededRandomSource(std::uint32_t seed) : m_engine(seed) {}

void SeededRandomSource::reseedFromClock()
{
    m_engine.seed(static_cast<std::uint32_t>(m_engine()));
}

float SeededRandomSource::next()
{
    return unitFractionFromBits(static_cast<std::uint32_t>(m_engine()));
}
