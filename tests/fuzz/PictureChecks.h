#pragma once

// What every decoded picture must satisfy, whatever bytes it came from.
#include "DecodedPicture.h"

#include <algorithm>
#include <span>

#include <cstdio>
#include <cstdlib>

inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "picture: %s\n", what);
        std::abort();
    }
}

/// Limits small enough that no input costs more than a few milliseconds.
inline DecodeLimits fuzzLimits(int keep)
{
    DecodeLimits limits;
    limits.maxPixels = 1u << 20;
    limits.keepWidth = keep;
    limits.keepHeight = keep;
    limits.maxWorkingBytes = std::size_t{8} << 20;
    return limits;
}

inline void checkDecoded(const DecodedPicture &picture, const DecodeLimits &limits)
{
    if (!picture.ok()) {
        require(picture.pixels.empty(), "pixels kept for a refused picture");
        return;
    }
    require(picture.width > 0 && picture.height > 0, "a decoded picture without pixels");
    require(std::uint64_t(picture.width) * std::uint64_t(picture.height) <= limits.maxPixels,
            "a picture over the pixel limit was decoded");
    require(picture.keptWidth <= limits.keepWidth && picture.keptHeight <= limits.keepHeight,
            "more kept than asked for");
    require(picture.keptWidth == std::min(picture.width, limits.keepWidth) &&
                picture.keptHeight == std::min(picture.height, limits.keepHeight),
            "less kept than the picture holds");
    require(picture.pixels.size() ==
                std::size_t(picture.keptWidth) * std::size_t(picture.keptHeight),
            "the pixels do not fill the kept part");
}

/// Runs a decoder over any bytes: each result is sound, and keeping only a corner neither
/// changes whether the picture is refused nor what the corner's pixels are.
template <typename Decoder> void checkDecoder(Decoder decode, std::span<const unsigned char> bytes)
{
    // A small kept part reaches the pixels that are decoded but dropped.
    for (int keep : {4096, 3}) {
        const DecodeLimits limits = fuzzLimits(keep);
        checkDecoded(decode(bytes, limits), limits);
    }
    const DecodedPicture whole = decode(bytes, fuzzLimits(4096));
    const DecodedPicture corner = decode(bytes, fuzzLimits(3));
    require(whole.ok() == corner.ok(), "keeping less changes whether the picture is refused");
    for (int y = 0; y < corner.keptHeight; ++y)
        for (int x = 0; x < corner.keptWidth; ++x)
            require(corner.pixels[std::size_t(y * corner.keptWidth + x)] ==
                        whole.pixels[std::size_t(y * whole.keptWidth + x)],
                    "the kept corner differs from the whole picture's");
}
