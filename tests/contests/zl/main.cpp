#include "support/wxtestmain.h"
