#include "app/tesk.h"

wxIMPLEMENT_APP(TeskApp);
