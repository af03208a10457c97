// Key expressions: a small recursive-descent parser that compiles the text
// into a tree evaluated against record images.
#include "platform/dbase/keyexpr.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace dbase {

namespace {

// Upper case of a Windows-1252 byte: ASCII letters, the accented letters
// 0xE0-0xFE (not the division sign 0xF7), and the four in the 0x80 row.
unsigned char upper1252(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // The range stops at 0xFE because 0xFF less 32 would be 0xDF, the sharp s; its capital is
    // 0x9F, set below. 0xF7 less 32 would turn the division sign into the multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;   // s caron
    case 0x9C: return 0x8C;   // oe
    case 0x9E: return 0x8E;   // z caron
    case 0xFF: return 0x9F;   // y diaeresis
    default: return c;
    }
}

}  // namespace

// One step of a compiled expression, owning its arguments through kids. The parser fixes offset,
// len and type, so evaluation checks neither bounds nor types and relies on a record image that
// covers the field layout.
struct KeyExpr::Node {
    enum Kind { Field, Dtos, Substr, Upper, Concat } kind;
    int offset = 0;        // Field / Dtos: place in the record image
    int len = 0;           // result length in bytes
    char type = 'C';       // result type: 'C' or 'D' (a bare date field)
    int start = 0;         // Substr: 0-based start within the child's result
    std::vector<std::unique_ptr<Node>> kids;

    // Appends to out and never clears it, which lets Concat run its kids one after another into
    // the same string.
    void eval(const char* rec, std::string& out) const
    {
        switch (kind) {
        case Field:
        case Dtos:
            out.append(rec + offset, size_t(len));
            break;
        case Substr: {
            // start counts from the child's own result, while out may already hold earlier parts
            // of a join, so the child needs a string of its own.
            std::string inner;
            kids[0]->eval(rec, inner);
            out.append(inner, size_t(start), size_t(len));
            break;
        }
        case Upper: {
            // Remembers where the child's bytes begin: in NAME+UPPER(CITY) the bytes of NAME are
            // already in out and must keep their case.
            size_t from = out.size();
            kids[0]->eval(rec, out);
            for (size_t i = from; i < out.size(); ++i)
                out[i] = char(upper1252(static_cast<unsigned char>(out[i])));
            break;
        }
        case Concat:
            for (const auto& k : kids)
                k->eval(rec, out);
            break;
        }
    }
};

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Recursive descent over one text: a sum is made of terms, and a term is a field or a call whose
// argument is again a sum. A null node means that fail() has recorded a reason. The text and the
// fields are held by reference, so both must outlive the parser.
class Parser {
public:
    Parser(const std::string& text, const std::vector<FieldLayout>& fields)
        : s_(text), fields_(fields) {}

    std::unique_ptr<KeyExpr::Node> parseAll(std::string& error)
    {
        auto n = parseSum();
        skipSpace();
        // A valid expression may be followed by leftovers, as in "NAME)"; without this test they
        // would be ignored.
        if (n && pos_ != s_.size())
            fail("unexpected text at \"" + s_.substr(pos_) + "\"");
        if (!err_.empty()) {
            error = err_;
            return nullptr;
        }
        return n;
    }

private:
    using NodeP = std::unique_ptr<KeyExpr::Node>;

    void fail(const std::string& why)
    {
        // The first reason is kept, as it lies closest to the place where parsing stopped.
        if (err_.empty())
            err_ = why;
    }
    void skipSpace()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }
    // Moves past c only when it is there, so a caller can use it to test for an optional
    // character.
    bool eat(char c)
    {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::string ident()
    {
        skipSpace();
        size_t b = pos_;
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            ++pos_;
        return s_.substr(b, pos_ - b);
    }
    bool number(int& v)
    {
        skipSpace();
        size_t b = pos_;
        long val = 0;
        // The limit on val keeps it within six digits, so it fits an int. Of 1234567 it reads
        // 123456 and leaves the 7, on which the caller's test for a comma or bracket then fails.
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])) &&
               val < 100000)
            val = val * 10 + (s_[pos_++] - '0');
        if (b == pos_)
            return false;
        v = int(val);
        return true;
    }

    NodeP parseSum()
    {
        NodeP first = parseTerm();
        if (!first)
            return nullptr;
        // A single term is returned without a Concat around it, so a bare date field keeps type
        // 'D' and DTOS() can still recognise its Field node.
        if (!eat('+'))
            return first;
        auto cat = std::make_unique<KeyExpr::Node>();
        cat->kind = KeyExpr::Node::Concat;
        cat->kids.push_back(std::move(first));
        do {
            NodeP next = parseTerm();
            if (!next)
                return nullptr;
            cat->kids.push_back(std::move(next));
        } while (eat('+'));
        // The joined length is the sum of the parts: DTOS() of an 8-byte date and a 10-byte name
        // give 18.
        for (const auto& k : cat->kids) {
            if (k->type != 'C') {
                fail("a date field can only be joined to text through DTOS()");
                return nullptr;
            }
            cat->len += k->len;
        }
        return cat;
    }

    NodeP parseTerm()
    {
        std::string name = ident();
        if (name.empty()) {
            fail(pos_ < s_.size() ? "unexpected \"" + s_.substr(pos_, 1) + "\"" : "expression ends early");
            return nullptr;
        }
        // The bracket decides between call and field before any lookup, so a field that shares its
        // name with a function can still be used.
        if (eat('('))
            return parseCall(name);
        for (const auto& f : fields_) {
            if (!sameName(f.name, name))
                continue;
            auto n = std::make_unique<KeyExpr::Node>();
            n->kind = KeyExpr::Node::Field;
            n->offset = f.offset;
            n->len = f.len;
            if (f.type == 'C') {
                n->type = 'C';
            } else if (f.type == 'D') {
                n->type = 'D';
            } else if (f.type == 'N' || f.type == 'F') {
                fail("numeric key field " + name + " is not supported");
                return nullptr;
            } else {
                fail("field " + name + " of type " + std::string(1, f.type) + " cannot be a key");
                return nullptr;
            }
            return n;
        }
        fail("no field named " + name);
        return nullptr;
    }

    // The opening bracket is already consumed; each supported function must consume the closing
    // one itself. Arguments go through parseSum, so calls and joins can nest.
    NodeP parseCall(const std::string& fn)
    {
        if (sameName(fn, "DTOS")) {
            NodeP arg = parseSum();
            if (!arg)
                return nullptr;
            if (arg->kind != KeyExpr::Node::Field || arg->type != 'D') {
                fail("DTOS() takes a date field");
                return nullptr;
            }
            if (!eat(')')) {
                fail("DTOS( without )");
                return nullptr;
            }
            // The field node is changed in place, because the record already holds the date as
            // text. With type 'C' it can be joined, and compile() no longer makes a binary date
            // key of it.
            arg->kind = KeyExpr::Node::Dtos;
            arg->type = 'C';
            return arg;
        }
        if (sameName(fn, "UPPER")) {
            NodeP arg = parseSum();
            if (!arg)
                return nullptr;
            if (arg->type != 'C' || !eat(')')) {
                fail("UPPER() takes one text argument");
                return nullptr;
            }
            auto n = std::make_unique<KeyExpr::Node>();
            n->kind = KeyExpr::Node::Upper;
            // upper1252 maps one byte to one byte, so the length stays that of the argument.
            n->len = arg->len;
            n->kids.push_back(std::move(arg));
            return n;
        }
        if (sameName(fn, "SUBSTR")) {
            NodeP arg = parseSum();
            if (!arg)
                return nullptr;
            int start = 0, len = 0;
            // The tests run left to right and each consumes its part of the text, so their order
            // is the syntax. Start and length must be plain digits.
            if (arg->type != 'C' || !eat(',') || !number(start) || !eat(',') || !number(len) ||
                !eat(')')) {
                fail("SUBSTR() takes text, a start and a length");
                return nullptr;
            }
            if (start < 1 || start > arg->len || len < 1) {
                fail("SUBSTR() start or length out of range");
                return nullptr;
            }
            auto n = std::make_unique<KeyExpr::Node>();
            n->kind = KeyExpr::Node::Substr;
            n->start = start - 1;
            // A length running past the argument is cut to what is left: with 10 bytes, start 8
            // and length 5, start becomes 7 and the length 3. The check above guarantees at least
            // one byte.
            n->len = std::min(len, arg->len - n->start);
            n->kids.push_back(std::move(arg));
            return n;
        }
        fail("function " + fn + "() is not supported");
        return nullptr;
    }

    const std::string& s_;
    const std::vector<FieldLayout>& fields_;
    size_t pos_ = 0;
    std::string err_;
};

}  // namespace

// Defined here because destroying root_ needs the complete Node, which the header only declares.
KeyExpr::~KeyExpr() = default;

std::unique_ptr<KeyExpr> KeyExpr::compile(const std::string& text,
                                          const std::vector<FieldLayout>& fields,
                                          std::string& error)
{
    Parser p(text, fields);
    std::unique_ptr<Node> root = p.parseAll(error);
    if (!root)
        return nullptr;
    std::unique_ptr<KeyExpr> e(new KeyExpr());
    e->type_ = root->type;
    // A bare date is stored as an 8-byte double, whatever the length of its field.
    e->length_ = root->type == 'D' ? 8 : root->len;
    if (e->length_ < 1 || e->length_ > 100) {
        error = "key length " + std::to_string(e->length_) + " is outside 1 to 100";
        return nullptr;
    }
    e->root_ = std::move(root);
    // Walks the tree with an explicit stack and notes the bytes of each leaf. SUBSTR contributes
    // its whole field, not just the part it takes, and a field used twice is listed twice.
    std::vector<const Node*> open{e->root_.get()};
    while (!open.empty()) {
        const Node* n = open.back();
        open.pop_back();
        if (n->kind == Node::Field || n->kind == Node::Dtos)
            e->reads_.emplace_back(n->offset, n->len);
        for (const auto& k : n->kids)
            open.push_back(k.get());
    }
    return e;
}

// Both ranges are half-open: a field at offset 10 of length 5 is read by [14, 20) but not by [15,
// 20).
bool KeyExpr::readsAny(int from, int to) const
{
    for (const auto& r : reads_)
        if (r.first < to && from < r.first + r.second)
            return true;
    return false;
}

// False does not prove that the keys differ: a change outside a SUBSTR, or of case under UPPER,
// also gives false. MdxFile::recordChanged therefore goes on to compare the keys themselves.
bool KeyExpr::sameKey(const char* a, const char* b) const
{
    for (const auto& r : reads_)
        if (std::memcmp(a + r.first, b + r.first, size_t(r.second)) != 0)
            return false;
    return true;
}

std::string KeyExpr::eval(const char* record) const
{
    std::string out;
    out.reserve(size_t(length_));
    evalInto(record, out);
    return out;
}

// Replaces what out held, so a loop over records can reuse one string.
void KeyExpr::evalInto(const char* record, std::string& out) const
{
    // Type 'D' survives to the root only on a bare Field node, so its offset and length can be
    // used directly. A blank date gives the key of 0.0.
    if (type_ == 'D') {
        std::string text(record + root_->offset, size_t(root_->len));
        out = dateKey(double(julianDay(text.c_str())));
        return;
    }
    out.clear();
    root_->eval(record, out);
}

bool KeyFilter::compile(const std::string& text, std::string& error)
{
    // Blanks are dropped and letters raised first, so ".not. deleted()" becomes ".NOT.DELETED()"
    // and two plain comparisons are enough.
    std::string norm;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            norm += char(std::toupper(static_cast<unsigned char>(c)));
    if (norm.empty()) {
        notDeleted_ = false;
        return true;
    }
    if (norm == ".NOT.DELETED()" || norm == "!DELETED()") {
        notDeleted_ = true;
        return true;
    }
    error = "filter \"" + text + "\" is not supported (only .NOT. DELETED())";
    return false;
}

long julianDay(const char* d)
{
    int v[8];
    for (int i = 0; i < 8; ++i) {
        // This also stops at the terminating null of a text shorter than eight characters, before
        // anything past it is read.
        if (!std::isdigit(static_cast<unsigned char>(d[i])))
            return 0;
        v[i] = d[i] - '0';
    }
    long y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
    int m = v[4] * 10 + v[5];
    int day = v[6] * 10 + v[7];
    if (m < 1 || m > 12 || day < 1 || day > 31)
        return 0;
    // Gregorian calendar to Julian day number (Fliegel and Van Flandern).
    long a = (14 - m) / 12;
    // Years start in March, so a leap day falls at the end: January and February have a = 1 and
    // count with the year before. For 20000101, yy is 6799 and mm is 10, and the sum gives
    // 2451545.
    long yy = y + 4800 - a;
    long mm = m + 12 * a - 3;
    return day + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

std::string dateKey(double julian)
{
    unsigned char b[8];
    std::memcpy(b, &julian, 8);   // the hosts we build for are little-endian, as the file is
    // The length is given explicitly because the bytes of a double may include zeros.
    return std::string(reinterpret_cast<char*>(b), 8);
}

double dateKeyValue(const char* key)
{
    double v;
    // Copied rather than cast, since key need not be aligned for a double; it must have 8 readable
    // bytes.
    std::memcpy(&v, key, 8);
    return v;
}

}  // namespace dbase
