#pragma once

#include <cstdint>
#include <random>

/// Where the shuffle takes its random fractions from.
class RandomSource
{
public:
    virtual ~RandomSource();

    /// Starts a new sequence, so that each load draws a different order.
    virtual void reseedFromClock() = 0;
    /// A fraction uniform in [0, 1); never 1.
    virtual float next() = 0;
};

/// Turns 32 random bits into a fraction in [0, 1) that no rounding can lift to 1.
float unitFractionFromBits(std::uint32_t bits);

/// The program's random source: a Mersenne Twister seeded from the clock.
class ClockRandomSource : public RandomSource
{
public:
    ClockRandomSource();

    void reseedFromClock() override;
    float next() override;

private:
    std::mt19937 m_engine;
};

/// A repeatable source for tests: the same seed gives the same fractions, reseeds included.
class SeededRandomSource : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint32_t seed);

    /// Moves on to a seed derived from the current sequence, so it stays repeatable.
    void reseedFromClock() override;
    float next() override;

private:
    std::mt19937 m_engine;
};
