#pragma once
// The rules rows of the ZL and ladies' contests (NZART Memorial, Jock White,
// ALARA, WARO Thelma Souper): each contest's entry check, record and judge
// from its rules file, its whole-log pass as the row's rescore, and its data.
// No window header.
#include "contests/contest.h"

const ContestRules& MERules();
const ContestRules& JWRules();
const ContestRules& ALRules();
const ContestRules& WARules();
