#include "app/contestmod.h"

ContestModule ContestModules[ContestCodeCount];

namespace {

bool InTable(int index)
{
    return index >= 0 && index < ContestCodeCount;
}

}  // namespace

const ContestModule& ModuleFor(ContestCode code)
{
    return ModuleFor(IndexOf(code));
}

const ContestModule& ModuleFor(int contest)
{
    static const ContestModule none;
    return InTable(contest) ? ContestModules[contest] : none;
}

ContestModule& ModuleSlot(ContestCode code)
{
    return ContestModules[IndexOf(code)];
}
