// libFuzzer target for the BMP decoder: any bytes a picture file may hold.
#include "BmpDecoder.h"
#include "PictureChecks.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const unsigned char> bytes(data, size);
    // A small kept part reaches the pixels that are decoded but dropped.
    for (int keep : {4096, 3}) {
        const DecodeLimits limits = fuzzLimits(keep);
        checkDecoded(decodeBmp(bytes, limits), limits);
    }
    const DecodedPicture whole = decodeBmp(bytes, fuzzLimits(4096));
    const DecodedPicture corner = decodeBmp(bytes, fuzzLimits(3));
    require(whole.ok() == corner.ok(), "keeping less changes whether the picture is refused");
    for (int y = 0; y < corner.keptHeight; ++y)
        for (int x = 0; x < corner.keptWidth; ++x)
            require(corner.pixels[std::size_t(y * corner.keptWidth + x)] ==
                        whole.pixels[std::size_t(y * whole.keptWidth + x)],
                    "the kept corner differs from the whole picture's");
    return 0;
}
