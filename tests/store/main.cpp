#include "support/wxbasemain.h"
