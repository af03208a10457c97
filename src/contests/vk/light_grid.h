#pragma once
// What the logging grids read of every record while they walk a whole log:
// the few fields they count by, without decoding the rest of the record. A
// record that gets a cell is read whole (ReadContact).
#include "store/contact.h"

// Status, zDate, zTime, Mode, Band, IBand and Points of the open log's current
// record, as ReadContact gives them; every other field empty.
ContactRecord ReadCountedFields();
