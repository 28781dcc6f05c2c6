// libFuzzer target for the BMP decoder: any bytes a picture file may hold.
#include "BmpDecoder.h"
#include "PictureChecks.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkDecoder(decodeBmp, {data, size});
    return 0;
}
