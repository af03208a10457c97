// Placeholder until the production index lands: tables open in record order only.
#include "platform/dbase/index.h"

namespace dbase {

std::unique_ptr<MdxIndex> MdxIndex::open(CODE4* c4, const std::string& path,
                                         const std::vector<FieldLayout>&)
{
    error4(c4, e4index, "Production index not available:\n" + path);
    return nullptr;
}

std::unique_ptr<MdxIndex> MdxIndex::create(CODE4* c4, const std::string& path,
                                           const std::vector<FieldLayout>&, const TAG4INFO*)
{
    error4(c4, e4index, "Production index not available:\n" + path);
    return nullptr;
}

}  // namespace dbase
