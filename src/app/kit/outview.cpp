/*
 * Holds the viewer hook, null at start, so callers test it first.
 */
#include "app/kit/outview.h"

OutFileViewFn OutFileViewHook = nullptr;
