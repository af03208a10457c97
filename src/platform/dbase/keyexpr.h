#pragma once
// Index key expressions and FOR filters of the production index.
//
// Supported: field names joined with '+', DTOS(date field), SUBSTR(expr,
// start, length), UPPER(expr). A character result is the key (blank-padded
// bytes, fixed width). A date field on its own gives a date key: the Julian
// day number as an IEEE double (8 bytes, little-endian), as dBASE IV stores
// them. Numeric keys (dBASE IV's 12-byte BCD) are refused: no table of ours
// indexes a numeric field.
// Filters: none, or ".NOT. DELETED()" (any case and spacing, or "!DELETED()").

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbase/index.h"

namespace dbase {

class KeyExpr {
public:
    // Compiles text against the record layout; null with a reason in error.
    static std::unique_ptr<KeyExpr> compile(const std::string& text,
                                            const std::vector<FieldLayout>& fields,
                                            std::string& error);
    ~KeyExpr();

    char type() const { return type_; }   // 'C' or 'D'
    int length() const { return length_; }
    // The key of a record image (deletion flag at byte 0); length() bytes.
    std::string eval(const char* record) const;
    void evalInto(const char* record, std::string& out) const;
    // True when two record images agree in every byte the key is made of
    // (then their keys are equal).
    bool sameKey(const char* a, const char* b) const;
    // True when the key is made of any byte of [from, to) of a record image.
    bool readsAny(int from, int to) const;
    // The (offset, length) of each field the key is made of.
    const std::vector<std::pair<int, int>>& reads() const { return reads_; }

    struct Node;

private:
    KeyExpr() = default;
    std::unique_ptr<Node> root_;
    char type_ = 'C';
    int length_ = 0;
    std::vector<std::pair<int, int>> reads_;   // (offset, length) of the fields read
};

// The FOR filter: true when the record belongs to the tag.
class KeyFilter {
public:
    // Compiles a filter text ("" or null means none); false with a reason.
    bool compile(const std::string& text, std::string& error);
    bool includes(const char* record) const { return !notDeleted_ || record[0] != '*'; }
    bool empty() const { return !notDeleted_; }
    // True when the filter reads the deletion mark (byte 0), the one byte
    // any filter reads.
    bool readsDeletionMark() const { return notDeleted_; }

private:
    bool notDeleted_ = false;
};

// Julian day number of a "CCYYMMDD" text; 0 for a blank or invalid date.
long julianDay(const char* ccyymmdd);
// The 8-byte date key of a Julian day number, and back.
std::string dateKey(double julian);
double dateKeyValue(const char* key);

}  // namespace dbase
