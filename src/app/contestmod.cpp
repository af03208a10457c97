#include "app/contestmod.h"

ContestModule ContestModules[ContestModuleSlots];

const ContestModule& ModuleFor(int contest)
{
    static const ContestModule none;
    if (contest < 0 || contest >= ContestModuleSlots)
        return none;
    return ContestModules[contest];
}
