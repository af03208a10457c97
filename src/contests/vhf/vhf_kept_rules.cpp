#include "contests/vhf/vhf_kept_rules.h"

#include "store/fieldtext.h"
#include "store/keptlog.h"

