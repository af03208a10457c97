// libFuzzer target for the .DBF header reader (dbase::parseHeader): the input
// is the first bytes of a table. A header the reader accepts must describe a
// consistent layout, and its rebuilt image must read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dbase/dbf_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dbase;
    // The file size is the input's, or (first byte odd) larger, as for a file
    // whose records follow the part read.
    int64_t fileSize = int64_t(size);
    if (size > 0 && (data[0] & 1))
        fileSize += int64_t(data[size - 1]) * 4096;
    DbfHeader h;
    std::string why;
    if (!parseHeader(data, size, fileSize, &h, &why)) {
        if (why.empty())
            std::abort();
        return 0;
    }
    if (h.fields.empty() || h.recLen < 2 || h.headerLen > int64_t(size))
        std::abort();
    int offset = 1;
    for (const FieldDesc& f : h.fields) {
        if (f.offset != offset || f.len < 1 || f.name.empty() || f.name.size() > 10)
            std::abort();
        offset += f.len;
    }
    if (offset != h.recLen)
        std::abort();
    if (int64_t(h.headerLen) + int64_t(h.recCount) * h.recLen > fileSize)
        std::abort();
    // Round trip through the writer's image (memo fields are read-only).
    for (const FieldDesc& f : h.fields)
        if (f.type == 'M')
            return 0;
    DbfHeader again;
    h.headerLen = kHeaderSize + kDescriptorSize * int(h.fields.size()) + 1;
    std::vector<uint8_t> image = buildHeader(h);
    if (!parseHeader(image.data(), image.size(), int64_t(image.size()) + int64_t(h.recCount) * h.recLen, &again,
                     &why))
        std::abort();
    if (again.fields.size() != h.fields.size() || again.recLen != h.recLen || again.recCount != h.recCount)
        std::abort();
    for (size_t i = 0; i < h.fields.size(); ++i)
        if (again.fields[i].name != h.fields[i].name || again.fields[i].len != h.fields[i].len)
            std::abort();
    return 0;
}
