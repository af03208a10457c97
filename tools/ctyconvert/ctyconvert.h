#pragma once
// The conversion of a country file in the cty.dat format into the program's
// "prefix.lst" (one "|"-separated line per entity and zone group), on text:
// the cty2prefix tool reads and writes the files around it.
//
// What the conversion does, and why:
// - Alias prefixes become prefixes of the entity. Exact calls ("=CALL") are
//   kept apart from them, in the exact-call field of the entity's line: a
//   prefix answers every call that begins with it, an exact call only itself
//   (K1RJ of Hawaii must not take K1RJZ of the United States along). Exact
//   calls may hold "/" and be up to 16 characters long; longer ones, and
//   prefixes that do not fit the 8-character prefix field, are left out.
// - An exact call that its longest prefix answers the same way adds nothing
//   and is left out, unless it holds a "/" (the program reads such a call by
//   the prefix it is operated under, which may differ).
// - An entity's own prefix is stored for it where no listed prefix begins
//   with it.
// - Aliases with their own CQ or ITU zone or continent ("(n)", "[n]", "{aa}")
//   go on a line of their own, so every stored prefix carries its own zones.
// - A prefix or call listed twice counts for the first entity, as in cty.dat.
// - Entities that exist only on the WAE list (primary prefix "*...") are not
//   DXCC entities: their prefixes are stored under the DXCC entity that their
//   primary prefix belongs to, keeping their own zones and continent; a call
//   that a DXCC entity lists too goes to that entity.
// - A prefix whose next shorter stored prefix already gives the same entity,
//   zones and continent adds nothing and is left out, unless it looks like a
//   call: the call-sign parser asks the table whether such a text is a prefix.
// - An entity without a name or a continent, or with a "|" in a field, would
//   give a line the program cannot read: it is left out with its aliases, and
//   so is an alias whose own zones or continent could not be written.
// - Positions are written in 1/180 degree, east and north positive.
// - The main prefix field holds the entity's prefix, in brackets when it is
//   not itself stored on that line (a bracketed main prefix stores nothing).
// - Line fields: 01|longitude|latitude|entity|main prefix|CQ zone|ITU zone|
//   continent|UTC offset|cty prefix|||exact calls|prefixes.
#include <cstddef>
#include <string>

struct CtyConversion {
    std::string text;      // the whole "prefix.lst": three comment lines, then the entity lines
    std::string version;   // the country file's version (from "=VERyyyymmdd"), else empty
    size_t entities = 0;   // entities read
    size_t lines = 0;      // entity lines written
    size_t prefixes = 0;   // prefixes written
    size_t exactCalls = 0; // exact calls written
    size_t redundant = 0;  // prefixes and calls left out as implied by a shorter prefix
    size_t skipped = 0;    // aliases left out as not storable
};

// Converts the text of a country file; `source` names it in the first
// comment line. No entity read: entities is 0 (and the text holds only the
// comment lines).
CtyConversion ConvertCty(const std::string& ctyText, const std::string& source);
