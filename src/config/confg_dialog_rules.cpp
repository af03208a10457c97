/*
 * Checks what was entered for a contest, then turns it into the stored and the live configuration.
 * SaveCnfg works from top to bottom on two records: the caller's copy, which takes the contest
 * code, periods and home locator, and a new record derived from it for everything else. Refusals
 * go through the small helpers, which name the field that should get the caret. The folder must be
 * held before the configuration file is written, and both that file and the program settings must
 * succeed before globals such as DbPath and CurCnfgRec change. The status endpoint and the
 * rescoring come last, because they follow the newly installed state.
 */
#include "config/confg_dialog_rules.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <wx/defs.h>
#include <wx/tokenzr.h>

#include "config/calendar.h"
#include "config/cfgstore.h"
#include "config/choices.h"
#include "contests/contest.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/arcall.h"
#include "store/folderhold.h"
#include "store/globls.h"
#include "store/logdb.h"
#include "store/loctrs.h"
#include "store/msgsink.h"
#include "store/reftable.h"

// Both hooks start as null and are tested before each call, so a save also works when nobody has
// set them.
void (*OpenStatusEndpoint)() = nullptr;
void (*CloseStatusEndpoint)() = nullptr;

const char* const ConfigCheckCaption = "Tesk Contest Log Config Check!";
const char* const CreateFolderCaption = "Create Contest Folder Error!";
const char* const RescoreNotice = "Please wait, recalculating score...";

namespace {

wxString TrimBoth(wxString s)
{
    // The argument is taken by value, so trimming in place leaves the caller's string alone; true
    // trims the right end, false the left.
    return s.Trim(true).Trim(false);
}

std::string FsPath(const wxString& path)
{
    return std::string(path.fn_str());
}

// atoi of a text: the leading number, 0 without one.
int LeadingNumber(const wxString& text)
{
    return std::atoi(text.ToStdString().c_str());
}

// Leaves the status at its default: only the end of SaveCnfg sets Saved, so every early return
// counts as not saved.
CnfgSaveResult Refuse(CnfgField focus)
{
    CnfgSaveResult r;
    r.focus = focus;
    return r;
}

// For entries where the bell and the caret are enough and no message is shown.
CnfgSaveResult RefuseWithBell(CnfgField focus)
{
    RingBell();
    return Refuse(focus);
}

void ConfigError(const wxString& text)
{
    ShowMessage(text, ConfigErrorCaption, wxOK | wxICON_ERROR);
}

// A case-sensitive substring test. An empty part is found in any text, so the callers that look up
// a code in a list first make sure that the code is not empty.
bool Contains(const wxString& text, const wxString& part)
{
    return text.Find(part) != wxNOT_FOUND;
}

// Chosen while the record is derived but acted on only after the writes, so a refused save neither
// opens nor closes the endpoint.
enum class Endpoint { Keep, Open, Close };

}  // namespace

// The optional members of the form stand for controls that may be absent; an absent one skips its
// check and usually leaves the stored value as it was. The copy is changed while the checks run,
// so after a refusal it may already hold the new contest code, periods or home locator, whereas
// CurCnfgRec is still the previous one.
CnfgSaveResult SaveCnfg(const CnfgForm& form, CnfgRec& copy, int utcMonth)
{
    const int code = form.contestCode;
    copy.contestIdx = code;

    // ---- Checks: nothing is written until every entry is accepted. ----
    const wxString folder = TrimRight(form.folder);
    if (folder.empty()) {
        ShowMessage("No path selected/created for contest files!!", CreateFolderCaption,
                    wxOK | wxICON_INFORMATION);
        return Refuse(CnfgField::Folder);
    }
    // Nothing goes into a folder another copy of the program has in use.
    if (FolderHeldElsewhere(folder)) {
        ConfigError(FolderInUseMessage(folder, FolderInUseWhere::InConfiguration));
        return Refuse(CnfgField::Folder);
    }
    // Nor over a configuration that could not be read: nobody saw what it holds.
    const wxString unread = CnfgUnreadRefusal(CnfgFilePath(folder));
    if (!unread.empty()) {
        ConfigError(unread);
        return Refuse(CnfgField::Folder);
    }
    if (form.contestText == SelectContestName)
        return RefuseWithBell(CnfgField::ContestChoice);
    // A negative row is wxChoice's "nothing selected"; row 0 is a real country here, unlike in the
    // branch list below.
    if (form.countryChoice && *form.countryChoice < 0)
        return RefuseWithBell(CnfgField::CountryChoice);
    // Refuses both no selection (-1) and row 0, so the first acceptable branch is row 1.
    if (form.branchRow && *form.branchRow < 1)
        return RefuseWithBell(CnfgField::BranchChoice);
    // These two texts are the heading rows of the category lists, so having one of them selected
    // means that no category was chosen.
    if (form.category && (*form.category == "(Select Category)" || *form.category == "(Select Section)"))
        return RefuseWithBell(CnfgField::CategoryChoice);

    arCall call(form.ownCall);
    if (call.IsEmpty())
        return RefuseWithBell(CnfgField::OwnCall);
    if (form.exchNmb && TrimRight(*form.exchNmb).empty())
        return RefuseWithBell(CnfgField::ExchNmb);
    // Text without a leading number reads as 0 and fails the same range test: "abc" and "41" are
    // refused, "1" and "40" pass.
    if (form.exchNmb && form.exchIsCqZone) {
        const int zone = LeadingNumber(*form.exchNmb);
        if (zone < 1 || zone > 40) {
            RingBell();
            ConfigError("CQ Zone must be 1 to 40!");
            return Refuse(CnfgField::ExchNmb);
        }
    }

    // What the field means depends on arrlLocn: 1 needs a code from the state list, 2 one from
    // either Canadian list, and 0 takes a transmitter power, where only an empty entry is refused.
    // That is why the message differs for 0.
    if (form.state && CodeOf(code) == ContestCode::AR) {
        const wxString st = TrimRight(*form.state);
        if (st.empty() || (copy.arrlLocn == 1 && !Contains(USStatesByArea, st)) ||
            (copy.arrlLocn == 2 && !Contains(VEProvinceAltCodes, st) && !Contains(VEProvinceCodes, st))) {
            RingBell();
            ConfigError(copy.arrlLocn != 0 ? "Invalid USA state or Canadian province!" : "No TX power specified!");
            return Refuse(CnfgField::StateField);
        }
    }
    // The empty test comes first, so the list lookups below see only real text. Here arrlLocn 3
    // adds the Mexican states and -1 asks for a region; with any other value an entry only has to
    // be non-empty.
    if (form.state && CodeOf(code) == ContestCode::A1) {
        const wxString st = TrimRight(*form.state);
        wxString refusal;
        if (st.empty())
            refusal = "No code specified!";
        else if ((copy.arrlLocn == 1 && !Contains(USStateCodes, st)) ||
                 (copy.arrlLocn == 2 && !Contains(VEProvinceAltCodes, st) && !Contains(VEProvinceCodes, st)) ||
                 (copy.arrlLocn == 3 && !Contains(MexStateCodes, st)))
            refusal = "Invalid USA/Mexico state or Canadian province!";
        else if (copy.arrlLocn == -1 && !Contains("R1 R2 R3", st))
            refusal = "Invalid Region code (R1, R2, or R3)!";
        // One exit for all the refusals above; an empty text means that the entry passed.
        if (!refusal.empty()) {
            RingBell();
            ConfigError(refusal);
            return Refuse(CnfgField::StateField);
        }
    }
    if (form.oblast && CodeOf(code) == ContestCode::UA) {
        const wxString ob = TrimRight(*form.oblast);
        if (ob.empty() || !Contains(OblastCodes, ob)) {
            RingBell();
            ConfigError("Invalid oblast code!");
            return Refuse(CnfgField::OblastField);
        }
    }
    if (form.province && CodeOf(code) == ContestCode::SP) {
        // The heading row begins with a blank, which the blank-separated code
        // list would accept: a province code is a letter.
        const wxString first = TrimRight(*form.province).Left(1);
        if (first.empty() || first == " " || !Contains(PolishProvCodes, first)) {
            RingBell();
            ConfigError("Invalid SP Province code!");
            return Refuse(CnfgField::ProvinceChoice);
        }
    }

    // Two ways to pass without a question: the base call is a VK one, whatever prefix it is used
    // with, or the first two characters of the prefix are in the list. Otherwise the operator
    // decides, and answering Yes carries on with the save.
    if (CodeOf(code) == ContestCode::RD) {
        arCall base(call.baseSign);
        if (!base.IsVK() && !Contains(VKZLP2Prefixes, call.GetPrefix().Left(2))) {
            RingBell();
            int answer = ShowMessage(
                "WARNING: Only stations within VK, ZL, or P2, and\nVK licensed stations anywhere may "
                "participate!\n\nContinue?",
                ConfigCheckCaption, wxYES_NO | wxICON_INFORMATION);
            if (answer != wxYES)
                return Refuse(CnfgField::OwnCall);
        }
    }

    // A missing date field and a blank one are treated alike: both lead to the branch that clears
    // the periods.
    const wxString start = form.startDate ? TrimRight(*form.startDate) : wxString();
    if (!start.empty()) {
        if (!CheckCfgDate(start)) {
            RingBell();
            ConfigError("Date not correctly specified!");
            return Refuse(CnfgField::StartDate);
        }
        // The period calculation gets the category, the VK6 tick and the month from the form and
        // the caller, so it does not depend on the record's older category.
        PeriodOptions opt;
        opt.category = form.category.value_or(wxString());
        opt.vk6 = form.vk6;
        opt.utcMonth = utcMonth;
        SetContestPeriods(copy, code, start, opt);
        ContestTimeMsg.clear();
    } else {
        // All four texts are cleared together, so no period loaded from the earlier configuration
        // survives a blank start date.
        SetCnfgText(copy.startDate, "");
        SetCnfgText(copy.startTime, "");
        SetCnfgText(copy.endDate, "");
        SetCnfgText(copy.endTime, "");
    }

    // The folder named in the dialog is made before anything is written into it.
    if (!file4::makeDirs(FsPath(folder))) {
        ShowMessage("Could not create the contest folder  " + folder + "  !!", CreateFolderCaption,
                    wxOK | wxICON_ERROR);
        return Refuse(CnfgField::Folder);
    }

    // The locator list is saved to the folder first; then its first entry alone becomes the home
    // locator in the record.
    if (form.locator) {
        const wxString field = TrimRight(*form.locator);
        if (!field.empty()) {
            LoctrsSaveResult saved = SaveLoctrsText(folder, field, false);
            if (!saved.ok) {
                // A format error only rings the bell (the check rang it too)
                // and puts the caret in the field; a failed write and a list
                // too long to save are told.
                if (saved.writeFailed) {
                    ConfigError("Could not write " + saved.error + "!");
                    return Refuse(CnfgField::Locator);
                }
                if (saved.tooLong) {
                    ConfigError(saved.error);
                    return Refuse(CnfgField::Locator);
                }
                return RefuseWithBell(CnfgField::Locator);
            }
            // Entries are separated by commas, but a bracketed pair of coordinates has a comma of
            // its own. With "(a,b),c" the first cut gives "(a", so the "(" test takes the text up
            // to the closing bracket instead and gets "(a,b)". A plain "c,d" simply gives "c".
            wxString entry = TrimBoth(field.BeforeFirst(','));
            if (Contains(entry, "(")) {
                int close = field.Find(')');
                entry = TrimBoth(close == wxNOT_FOUND ? field : field.Left(close + 1));
            }
            // Coordinates are converted before they are stored: "(a,b)" is split at its first
            // comma and a and b go to DmsToLoctr, so homeLoctr holds a locator in both cases.
            if (Contains(entry, "(")) {
                wxString inner = entry.AfterFirst('(').BeforeFirst(')');
                SetCnfgText(copy.homeLoctr, DmsToLoctr(inner.BeforeFirst(','), inner.AfterFirst(',')), 11);
            } else {
                SetCnfgText(copy.homeLoctr, entry, 11);
            }
        } else {
            // These three contests cannot be saved without a locator. For the others a blank field
            // means no locator, so the stored home locator is cleared and the list file is removed
            // as well.
            if (CodeIn(code, {ContestCode::JM, ContestCode::RH, ContestCode::VU}))
                return RefuseWithBell(CnfgField::Locator);
            SetCnfgText(copy.homeLoctr, "");
            // The file may exist with different letter case in its name; an empty result means
            // that there is none and nothing has to be removed.
            std::string path = file4::findIgnoreCase(FsPath(LoctrsFilePath(folder)));
            if (!path.empty() && !file4::remove(path)) {
                ConfigError("Could not remove " + LoctrsFilePath(folder) + "!");
                return Refuse(CnfgField::Locator);
            }
        }
    } else if (form.shires) {
        // Reached only when the form has no locator field, since this is the else branch of that
        // test.
        const wxString text = TrimRight(*form.shires);
        if (text.empty())
            return RefuseWithBell(CnfgField::Shires);
        if (CodeOf(code) == ContestCode::JF) {
            // With wxTOKEN_STRTOK runs of separators count as one, so "A,, B" gives the two tokens
            // "A" and "B" and no empty token reaches the lookup.
            wxStringTokenizer tk(text, " ,;:", wxTOKEN_STRTOK);
            while (tk.HasMoreTokens())
                if (!Contains(ShireCodes, tk.GetNextToken()))
                    return RefuseWithBell(CnfgField::Shires);
        }
        const wxCharBuffer bytes = text.mb_str(wxConvISO8859_1);
        wxString path = folder + "/shires.txt";
        // An existing file whose name differs only in letter case is replaced under its own name,
        // so a second shires file does not appear beside it.
        std::string found = file4::findIgnoreCase(FsPath(path));
        if (!file4::writeReplace(found.empty() ? FsPath(path) : found,
                                 bytes.data() ? std::string(bytes.data()) : std::string())) {
            ConfigError("Could not write " + path + "!");
            return Refuse(CnfgField::Shires);
        }
    }

    // ---- The new live record, derived from the copy. ----
    CnfgRec rec = copy;
    rec.contestIdx = code;
    SetCnfgText(rec.contestName, form.contestText, 32);

    // This contest stores three values: 0 for a single operator, 1 for several operators with the
    // multi-transmitter box ticked, and -1 for several without it. For other contests a box that
    // is present is dealt with further down, together with the network options.
    if (!form.multiOp)
        rec.multiOp = 0;
    else if (CodeOf(code) == ContestCode::TT)
        rec.multiOp = !*form.multiOp ? 0 : (form.multiTx && *form.multiTx ? 1 : -1);

    const wxString category = form.category.value_or(wxString());
    // One choice fills both band categories: "Open" becomes "H F/Open" and "VHF/Open", and the
    // current category starts as the H F one.
    if (CodeOf(code) == ContestCode::AL) {
        SetCnfgText(rec.hfCatg, "H F/" + category, 12);
        SetCnfgText(rec.vhfCatg, "VHF/" + category, 12);
        rec.rangeMode = 0;
        SetCnfgText(rec.catgName, CnfgText(rec.hfCatg));
    } else if (CodeOf(code) == ContestCode::SL) {
        SetCnfgText(rec.hfCatg, "H F/Open");
        SetCnfgText(rec.vhfCatg, "VHF/Open");
        SetCnfgText(rec.catgName, "H F/Open");
        rec.rangeMode = 1;
    } else if (form.category) {
        SetCnfgText(rec.catgName, category, 32);
    }
    if (form.mode)
        SetCnfgText(rec.contestMode, *form.mode);
    if (form.power)
        SetCnfgText(rec.txPowerCatg, *form.power, 15);

    SetCnfgText(rec.ownCall, call.callSign, 16);
    SetCnfgText(rec.ownCallClean, call.baseSign, 9);

    if (form.qrp)
        rec.qrpStn = *form.qrp ? 1 : 0;
    // Reads rec.qrpStn and rec.catgName, so it has to stay after the lines that set them from the
    // form.
    if (CodeOf(code) == ContestCode::TT && call.IsVK() && call.IsFoundation() && rec.qrpStn == 0 &&
        CnfgText(rec.catgName) == TTCatgChoices[1])
        rec.fndtnLic = 1;
    if (form.assisted)
        rec.assisted = *form.assisted ? 1 : 0;
    // In this one contest the exchange field holds the operator's age, which has its own member in
    // the record.
    if (form.exchNmb) {
        if (CodeOf(code) == ContestCode::AA)
            rec.oprAge = LeadingNumber(*form.exchNmb);
        else
            rec.exchNmb = LeadingNumber(*form.exchNmb);
    }
    rec.nzBranch = form.branch ? LeadingNumber(*form.branch) : 0;
    if (form.ituZone)
        SetCnfgText(rec.ownIaruExch, TrimRight(form.ituZone->Left(8)), 8);

    // A country display that is present wins even when it is empty; the home country is used only
    // when there is no display.
    const wxString country = TrimRight(form.shownCountryPresent ? form.shownCountry : form.homeCountry);
    if (CodeOf(code) == ContestCode::JM)
        rec.ownInVK = Contains(VKZLP2Prefixes, form.ownCall.Left(2)) ? 1 : 0;
    if (CodeOf(code) == ContestCode::VS && form.station)
        rec.ownInVK = *form.station;
    if (!TrimRight(country).empty()) {
        // Has to run before the state field is stored below, because arrlLocn decides there
        // whether the text is a power or a state. A country that matches neither name leaves the
        // value from the copy.
        if (CodeOf(code) == ContestCode::AR) {
            if (country == TrimRight(CnfgText(rec.ctryVE)))
                rec.arrlLocn = 2;
            else if (country == TrimRight(CnfgText(rec.ctryW)))
                rec.arrlLocn = 1;
        }
        if (CodeOf(code) == ContestCode::JA && (country == TrimRight(CnfgText(rec.ctryJA)) || form.ownCall.StartsWith("JD")))
            rec.ownInJA = 1;
        // Splits "Name (Continent)" at the last bracket, so brackets within the name survive: "X
        // (Y) (OC)" gives "X (Y)" and "OC". Text without brackets leaves both parts empty.
        wxString name = country.BeforeLast('(');
        wxString continent = country.AfterLast('(').BeforeLast(')');
        SetCnfgText(rec.ownCtry, TrimRight(name.Left(32)));
        SetCnfgText(rec.ownContnt, TrimRight(continent.Left(6)));
    } else if (form.shownCountryPresent) {
        // The display shows the own call's country and the country file
        // knows none: an earlier call's country is not kept.
        SetCnfgText(rec.ownCtry, "");
        SetCnfgText(rec.ownContnt, "");
    }
    // The configuration stays savable without an own country, but the
    // contests whose points compare with it are told what that means.
    if (RulesFor(code).scoresByOwnCountry &&
        (TrimRight(CnfgText(rec.ownCtry)).empty() || TrimRight(CnfgText(rec.ownContnt)).empty()))
        ShowMessage("WARNING: No country is known for the own call " + call.callSign +
                        "!\n\nEvery contact is scored as one with another country and continent.",
                    ConfigCheckCaption, wxOK | wxICON_WARNING);

    Endpoint endpoint = Endpoint::Keep;
    bool multi = false;
    // In these contests the category alone can make the station a multi one, whatever the check
    // box says. A category with "Multi" and "One Tx" does not count here, except for RD, and is
    // then judged by the box like any other.
    if ((CodeIn(code, {ContestCode::VS, ContestCode::OD, ContestCode::CQ, ContestCode::CX}) &&
         Contains(category, "Multi") &&
         !Contains(category, "One Tx")) ||
        (CodeOf(code) == ContestCode::RD && Contains(category, "Multi"))) {
        multi = true;
    } else if (CodeOf(code) == ContestCode::TT || !form.multiOp || !*form.multiOp) {
        // TT is left out because its 0, 1 or -1 was set above and must survive this branch.
        if (CodeOf(code) != ContestCode::TT && form.multiOp)
            rec.multiOp = 0;
        rec.nwStat = 0;
        rec.nwStatDispl = 0;
        endpoint = Endpoint::Close;
    } else {
        multi = true;
    }
    if (multi) {
        // SP marks a multi station with -3 where the others use 1.
        rec.multiOp = CodeOf(code) == ContestCode::SP ? -3 : 1;
        // Without the check box the stored network setting stays and the endpoint is left as it
        // is. The station id is taken over only when the box is ticked.
        if (form.nwStat) {
            if (*form.nwStat) {
                rec.nwStat = 1;
                SetCnfgText(rec.nwStnId, form.nwStnId, 7);
                endpoint = Endpoint::Open;
            } else {
                rec.nwStat = 0;
                endpoint = Endpoint::Close;
            }
        }
    }

    if (form.state && CodeOf(code) == ContestCode::AR) {
        // With 0 the field is a power and only its leading number is kept, so "100 W" is stored as
        // 100; otherwise the text is the state or province.
        if (rec.arrlLocn == 0)
            rec.txPower = LeadingNumber(*form.state);
        else
            SetCnfgText(rec.ownState, *form.state, 3);
    }
    // With arrlLocn 0 the entry is not stored, and ownState keeps what the copy had.
    if (form.state && CodeOf(code) == ContestCode::A1 && rec.arrlLocn != 0)
        SetCnfgText(rec.ownState, *form.state, 3);
    if (form.province)
        SetCnfgText(rec.spProvince, form.province->Left(1), 1);
    if (form.oblast)
        SetCnfgText(rec.ownOblast, TrimRight(*form.oblast), 3);
    if (form.division)
        rec.vuDivision = *form.division;

    // ---- Write, then install. A failed write keeps the previous configuration. ----
    SetCnfgText(rec.verTag, CnfgVersionTag);
    // The folder becomes this copy's before its configuration is written: one
    // another copy of the program holds keeps that copy's configuration.
    if (HoldContestFolder(folder) == FolderHoldResult::HeldElsewhere) {
        ConfigError(FolderInUseMessage(folder, FolderInUseWhere::InConfiguration));
        return Refuse(CnfgField::None);
    }
    // A save refused from here on leaves the folder in use as it was.
    auto refuseKeepingFolder = [&] {
        // DbPath still names the previous folder at this point. It is taken back in place of the
        // new one; if that fails and it is not held already, the hold is released altogether, so
        // the refused folder does not stay held.
        if (HoldContestFolder(DbPath) != FolderHoldResult::Held && !HoldsContestFolder(DbPath))
            ReleaseContestFolder();
        return Refuse(CnfgField::None);
    };
    CnfgWriteResult written = WriteCnfgFile(CnfgFilePath(folder), rec, true);
    if (!written.ok) {
        ConfigError(written.error + "!");
        return refuseKeepingFolder();
    }
    // Without a settings store this step is skipped and the save goes on. With one, Flush has to
    // succeed before the live state is touched.
    if (ConfigStore) {
        ConfigStore->Write("/Config/dbPath", folder);
        ConfigStore->Write("/Global/CallSign", CnfgText(rec.ownCall));
        if (!ConfigStore->Flush()) {
            ConfigError("Could not write the program settings!");
            return refuseKeepingFolder();
        }
    }

    // From here on nothing refuses the save any more. These globals describe one configuration and
    // have to change together; the two names are read back from the record, so they match what was
    // stored.
    DbPath = folder;
    CurCnfgRec = rec;
    ContestIndex = code;
    ContestName = CnfgText(rec.contestName);
    CatgName = CnfgText(rec.catgName);
    // Once manual time is on, a save keeps it on even with the box unticked. The rig's status and
    // texts are cleared and the frequency is set to -1, so no earlier rig reading remains.
    if (ManualDTime || (form.postContest && *form.postContest)) {
        ManualDTime = 1;
        RigStatus.clear();
        RigInfoText.clear();
        RigFreq = -1;
    }
    // Runs after CurCnfgRec is installed, so a hook that reads it finds the new network settings.
    // Keep calls neither hook.
    if (endpoint == Endpoint::Open && OpenStatusEndpoint)
        OpenStatusEndpoint();
    else if (endpoint == Endpoint::Close && CloseStatusEndpoint)
        CloseStatusEndpoint();

    if (CodeOf(code) != ContestCode::SL) {
        // A named object, so it lives until the end of this block and spans opening, rescoring and
        // closing the log.
        const reftable::BusyNotice notice(RescoreNotice);
        OpenLogDB(DbPath, "CnfgDialog::OnButtonSave");
        // A null table after the open means there is no log to rescore, and then nothing is closed
        // either.
        if (LogTable) {
            if (RescoreLogHook)
                RescoreLogHook(code, -1);
            CloseLogDB();
        }
    }

    CnfgSaveResult r;
    r.status = CnfgSaveStatus::Saved;
    return r;
}
