#include "app/caption.h"

#include "store/contestcode.h"

const char* const ProgramTitle = "Tesk Contest Log (Ver 3.10a)";

namespace {

wxString& TrimRight(wxString& s)
{
    return s.Trim(true);
}

}  // namespace

wxString BuildCaption(const CaptionFields& f)
{
    wxString t = f.ownCall;
    TrimRight(t);
    t << "  -  Contest:  " << f.contestName;
    TrimRight(t);
    t << "  -  Catg:  ";

    switch (CodeOf(f.contest)) {
    case ContestCode::NF:
        t << (f.stnLocn != 0 ? "Private Station" : "Public Station");
        break;
    case ContestCode::TT:
        t << f.catgName;
        TrimRight(t);
        if (f.multiOp > 0)
            t << " (MultiTx) ";
        else if (f.multiOp < 0)
            t << " (MultiOp) ";
        if (f.fndtnLic != 0)
            t << " (Foundation)";
        if (f.qrpStn != 0)
            t << " (QRP)";
        break;
    case ContestCode::JM:
    case ContestCode::VU:
        if (f.stnLocn == 2)
            t << "Rover/";
        else if (f.stnLocn == 1)
            t << (f.multiOp != 0 ? "Portable-MultiOp/" : "Portable/");
        else
            t << "Home/";
        t << f.catgName;
        break;
    case ContestCode::VS:
        t << (f.ownInVK != 0 ? "VK " : "DX ") << f.catgName;
        break;
    case ContestCode::OD:
    case ContestCode::CQ:
    case ContestCode::CX:
        t << f.catgName;
        if (t.Contains("Single")) {
            if (f.txPowerCatg.Contains("High"))
                t << " - High";
            else if (f.txPowerCatg.Contains("Low"))
                t << " - Low";
            else if (f.txPowerCatg.Contains("QRP"))
                t << " - QRP";
            if (f.assisted != 0)
                t << " (Assisted)";
        }
        break;
    case ContestCode::AL:
        t << f.catgName;
        if (f.catgName.Contains("Membe"))
            t << "r";
        else if (f.catgName.Contains("Non-M"))
            t << "ember";
        break;
    case ContestCode::SL: {
        int dash = t.Find('-', true);
        if (dash != wxNOT_FOUND)
            t.Truncate(dash);
        break;
    }
    default:
        t << f.catgName;
        break;
    }
    TrimRight(t);
    t << "  -  " << ProgramTitle;
    return t;
}
