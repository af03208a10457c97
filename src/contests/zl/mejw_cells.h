#pragma once
// What the NZART Memorial and Jock White frame members share: a grid cell's
// colours from its shade.
#include "app/lgnggrid.h"
#include "contests/vk/rdc_grid.h"

LgngCell MEJWCell(long recNo, RDShade shade);
