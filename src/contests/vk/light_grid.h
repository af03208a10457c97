#pragma once
// What the logging grids read of every record while they walk a whole log:
// the few fields they count by, straight from the record's bytes. A record
// that gets a cell is kept as a row (LoggedRowOfRecord).

// The open log's current record as a count reads it: whether it counts (no
// status), the status's and the mode's first letters (' ' when empty) and
// the points' value.
struct CountedFields {
    bool valid = false;
    char status = ' ';
    char mode = ' ';
    long points = 0;
};
CountedFields ReadCountedFields();
