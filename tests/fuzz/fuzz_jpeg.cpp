// libFuzzer target for the JPEG decoder: any bytes a picture file may hold.
#include "JpegDecoder.h"
#include "PictureChecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkDecoder(decodeJpeg, {data, size});
    return 0;
}
