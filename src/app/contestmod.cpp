#include "app/contestmod.h"

ContestModule ContestModules[ContestCodeCount];

const ContestModule& ModuleFor(int contest)
{
    static const ContestModule none;
    if (contest < 0 || contest >= ContestCodeCount)
        return none;
    return ContestModules[contest];
}
