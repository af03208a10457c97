#include "contests/vhf/vhf_kept_rules.h"

#include "store/fieldtext.h"
#include "store/keptlog.h"

wxString KeptFieldText(const char* bytes, size_t n)
{
    if (const void* nul = std::memchr(bytes, '\0', n))
        n = size_t(static_cast<const char*>(nul) - bytes);
    return FromCp1252(bytes, n);
}

uint64_t ShownLineage::NextLineage()
{
    return NewKeptLineage();
}
