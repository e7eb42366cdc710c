// The packed-stream unpacker on its own: the input is the stream, header
// included, unpacked into the size it claims.
#include <vector>

#include "fuzz_support.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 9) {
        return 0;
    }
    uint32_t claimed = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
    if (claimed > (size - 9) * 2049 || claimed > (1u << 24)) {
        return 0;   // the reader refuses such sizes before unpacking
    }
    std::vector<unsigned char> out(claimed);
    UnpackArchiveStream(data, size, out.data(), out.size());
    // A wrong expected size is always refused.
    std::vector<unsigned char> other(claimed + 1);
    FUZZ_CHECK(!UnpackArchiveStream(data, size, other.data(), other.size()));
    return 0;
}
