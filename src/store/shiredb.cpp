#include "store/shiredb.h"

#include "store/reftable.h"

int LookupShire(const wxString& codeIn, wxString* name)
{
    wxString code = codeIn;
    code.Trim(true);
    if (code.length() < 3)
        return 0;
    if (code.length() > 3)
        return -1;
    // A missing table is an unknown code, not an error for the user.
    if (!reftable::HomeFileExists("VKShires.dbf"))
        return -1;
    DATA4* db = reftable::OpenTable("VKShires");
    if (!db)
        return -1;
    Field4 fCode, fName;
    fCode.init(db, "Shire_Code");
    fName.init(db, "Shire_Name");
    Tag4 tag;
    tag.init(db, "Tag_Code");
    int result = -1;
    if (tag.isValid()) {
        d4tagSelect(db, tag.handle());
        // The tag's key is the code's third character (the state's area) and the code.
        std::string key = reftable::ToTableBytes(wxString(code[2]) + code);
        if (d4seek(db, key.c_str()) == r4success) {
            result = 1;
            if (name)
                *name = reftable::FieldText(fName);
        }
    }
    d4close(db);
    return result;
}
