#pragma once
// Contest configuration: the 2304-byte configuration record of a contest
// folder, its ".CFG" file, and the one routine that loads it (start-up and the
// configuration dialog both read the file through ReadCnfgFile).
//
// The record is the file format: the struct below is the raw little-endian
// image, checked field by field against its offsets. Text fields are
// NUL-terminated single-byte (Windows-1252) texts; they are always read with a
// bound equal to their width (a damaged file without a terminator is cut at
// the field's end) and written cut to their limit.
#include <cstddef>
#include <cstdint>

#include <wx/string.h>

#include "store/contestcode.h"

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the configuration record is stored as the host's little-endian image"
#endif

#pragma pack(push, 1)
struct CnfgRec {
    char verTag[10];            //    0 "Ver3c"
    char ownCall[18];           //   10 limit 16
    char contestName[34];       //   28 ContestNames entry, padded to 25
    char catgName[34];          //   62 limit 32
    char contestMode[4];        //   96 "CW ", "PH", "SSB", "MIX"
    char curBand[8];            //  100 six-character band label
    char curMode[4];            //  108
    int32_t contestIdx;         //  112 0..27
    int32_t modeByBand[20];     //  116 -1 none; use ModeByBand()/SetModeByBand()
    char reserved196[40];       //  196
    int32_t entrySeq;           //  236
    int32_t timeToGo;           //  240
    int32_t ppCheck;            //  244 1, -1 cleared, 0 never set
    int32_t clrEntrFlds;        //  248
    char startDate[12];         //  252 "CCYY-MM-DD"
    char startTime[6];          //  264 "hh:mm"
    char endDate[12];           //  270
    char endTime[6];            //  282
    char startDate2[12];        //  288 pause
    char startTime2[6];         //  300
    char endDate2[12];          //  306 restart
    char endTime2[6];           //  318
    int32_t rangeMode;          //  324
    char reserved328[8];        //  328
    int32_t bandRange;          //  336
    int32_t hfBandSel;          //  340
    int32_t vhfBandSel;         //  344
    int32_t ownInUA;            //  348
    char ownOblast[4];          //  352 limit 3
    char ctryUAAnt[34];         //  356
    char ctryR1FJ[34];          //  390
    char ctryR1MV[34];          //  424
    char ctryUA1[34];           //  458
    char ctryUA9[34];           //  492
    char ctryUA2[34];           //  526
    char hfCatg[13];            //  560 limit 12
    char vhfCatg[13];           //  573 limit 12
    char hfMode[4];             //  586
    char vhfMode[4];            //  590
    char operators[82];         //  594
    char soapbox[7][82];        //  676 soapbox1..soapbox7
    char clubName[82];          // 1250
    char txPowerCatg[16];       // 1332 limit 15
    int32_t fndtnLic;           // 1348
    int32_t assisted;           // 1352
    int32_t exchNmb;            // 1356
    char reserved1360[4];       // 1360
    char ownCtry[34];           // 1364 limit 32
    char ownContnt[10];         // 1398 limit 6
    int32_t txPower;            // 1408
    char ownState[4];           // 1412 limit 3
    char ctryW[34];             // 1416
    char ctryVE[34];            // 1450
    char ctryXE[34];            // 1484
    char reserved1518[2];       // 1518
    int32_t arrlLocn;           // 1520
    int32_t ownInVK4;           // 1524
    int32_t locnWT;             // 1528
    int32_t ownInAsia;          // 1532
    int32_t oprAge;             // 1536
    int32_t ownInZL;            // 1540
    int32_t ownInSP;            // 1544
    char spProvince[2];         // 1548
    char reserved1550[2];       // 1550
    char ctrySP[34];            // 1552
    char homeLoctr[12];         // 1586 limit 11
    char ownCallClean[10];      // 1598 limit 9
    char reserved1608[38];      // 1608
    char ctryJA[34];            // 1646
    int32_t ownInJA;            // 1680
    char ownIaruExch[12];       // 1684 limit 8
    int32_t stnLocn;            // 1696
    int32_t multiOp;            // 1700
    int32_t ownInVK;            // 1704
    int32_t nextNmbSent[20];    // 1708 use NextNmbSent()/SetNextNmbSent()
    char reserved1788[40];      // 1788
    int32_t nwStat;             // 1828
    char nwStnId[8];            // 1832 limit 7
    char reserved1840[8];       // 1840
    char bandFreq[24][12];      // 1848 limit 9 each, indexed by BandIndex
    char reserved2136[72];      // 2136
    int32_t snpMode;            // 2208
    int32_t nwStatDispl;        // 2212
    char actvShire[4];          // 2216 limit 3
    int32_t qrpStn;             // 2220
    int32_t digMode;            // 2224
    int32_t nzBranch;           // 2228
    int32_t logRecCount;        // 2232
    int32_t tribander;          // 2236
    int32_t rookie;             // 2240
    char firstLicDate[26];      // 2244
    char actualTxPower[26];     // 2270
    int32_t vuDivision;         // 2296
    int32_t vuDivScored;        // 2300
};
#pragma pack(pop)

constexpr std::size_t CnfgRecSize = 2304;
static_assert(sizeof(CnfgRec) == CnfgRecSize, "configuration record is 2304 bytes");
static_assert(offsetof(CnfgRec, verTag) == 0);
static_assert(offsetof(CnfgRec, ownCall) == 10);
static_assert(offsetof(CnfgRec, contestName) == 28);
static_assert(offsetof(CnfgRec, catgName) == 62);
static_assert(offsetof(CnfgRec, contestMode) == 96);
static_assert(offsetof(CnfgRec, curBand) == 100);
static_assert(offsetof(CnfgRec, curMode) == 108);
static_assert(offsetof(CnfgRec, contestIdx) == 112);
static_assert(offsetof(CnfgRec, modeByBand) == 116);
static_assert(offsetof(CnfgRec, reserved196) == 196);
static_assert(offsetof(CnfgRec, entrySeq) == 236);
static_assert(offsetof(CnfgRec, timeToGo) == 240);
static_assert(offsetof(CnfgRec, ppCheck) == 244);
static_assert(offsetof(CnfgRec, clrEntrFlds) == 248);
static_assert(offsetof(CnfgRec, startDate) == 252);
static_assert(offsetof(CnfgRec, startTime) == 264);
static_assert(offsetof(CnfgRec, endDate) == 270);
static_assert(offsetof(CnfgRec, endTime) == 282);
static_assert(offsetof(CnfgRec, startDate2) == 288);
static_assert(offsetof(CnfgRec, startTime2) == 300);
static_assert(offsetof(CnfgRec, endDate2) == 306);
static_assert(offsetof(CnfgRec, endTime2) == 318);
static_assert(offsetof(CnfgRec, rangeMode) == 324);
static_assert(offsetof(CnfgRec, reserved328) == 328);
static_assert(offsetof(CnfgRec, bandRange) == 336);
static_assert(offsetof(CnfgRec, hfBandSel) == 340);
static_assert(offsetof(CnfgRec, vhfBandSel) == 344);
static_assert(offsetof(CnfgRec, ownInUA) == 348);
static_assert(offsetof(CnfgRec, ownOblast) == 352);
static_assert(offsetof(CnfgRec, ctryUAAnt) == 356);
static_assert(offsetof(CnfgRec, ctryR1FJ) == 390);
static_assert(offsetof(CnfgRec, ctryR1MV) == 424);
static_assert(offsetof(CnfgRec, ctryUA1) == 458);
static_assert(offsetof(CnfgRec, ctryUA9) == 492);
static_assert(offsetof(CnfgRec, ctryUA2) == 526);
static_assert(offsetof(CnfgRec, hfCatg) == 560);
static_assert(offsetof(CnfgRec, vhfCatg) == 573);
static_assert(offsetof(CnfgRec, hfMode) == 586);
static_assert(offsetof(CnfgRec, vhfMode) == 590);
static_assert(offsetof(CnfgRec, operators) == 594);
static_assert(offsetof(CnfgRec, soapbox) == 676);
static_assert(offsetof(CnfgRec, soapbox[6]) == 1168);
static_assert(offsetof(CnfgRec, clubName) == 1250);
static_assert(offsetof(CnfgRec, txPowerCatg) == 1332);
static_assert(offsetof(CnfgRec, fndtnLic) == 1348);
static_assert(offsetof(CnfgRec, assisted) == 1352);
static_assert(offsetof(CnfgRec, exchNmb) == 1356);
static_assert(offsetof(CnfgRec, reserved1360) == 1360);
static_assert(offsetof(CnfgRec, ownCtry) == 1364);
static_assert(offsetof(CnfgRec, ownContnt) == 1398);
static_assert(offsetof(CnfgRec, txPower) == 1408);
static_assert(offsetof(CnfgRec, ownState) == 1412);
static_assert(offsetof(CnfgRec, ctryW) == 1416);
static_assert(offsetof(CnfgRec, ctryVE) == 1450);
static_assert(offsetof(CnfgRec, ctryXE) == 1484);
static_assert(offsetof(CnfgRec, reserved1518) == 1518);
static_assert(offsetof(CnfgRec, arrlLocn) == 1520);
static_assert(offsetof(CnfgRec, ownInVK4) == 1524);
static_assert(offsetof(CnfgRec, locnWT) == 1528);
static_assert(offsetof(CnfgRec, ownInAsia) == 1532);
static_assert(offsetof(CnfgRec, oprAge) == 1536);
static_assert(offsetof(CnfgRec, ownInZL) == 1540);
static_assert(offsetof(CnfgRec, ownInSP) == 1544);
static_assert(offsetof(CnfgRec, spProvince) == 1548);
static_assert(offsetof(CnfgRec, reserved1550) == 1550);
static_assert(offsetof(CnfgRec, ctrySP) == 1552);
static_assert(offsetof(CnfgRec, homeLoctr) == 1586);
static_assert(offsetof(CnfgRec, ownCallClean) == 1598);
static_assert(offsetof(CnfgRec, reserved1608) == 1608);
static_assert(offsetof(CnfgRec, ctryJA) == 1646);
static_assert(offsetof(CnfgRec, ownInJA) == 1680);
static_assert(offsetof(CnfgRec, ownIaruExch) == 1684);
static_assert(offsetof(CnfgRec, stnLocn) == 1696);
static_assert(offsetof(CnfgRec, multiOp) == 1700);
static_assert(offsetof(CnfgRec, ownInVK) == 1704);
static_assert(offsetof(CnfgRec, nextNmbSent) == 1708);
static_assert(offsetof(CnfgRec, reserved1788) == 1788);
static_assert(offsetof(CnfgRec, nwStat) == 1828);
static_assert(offsetof(CnfgRec, nwStnId) == 1832);
static_assert(offsetof(CnfgRec, reserved1840) == 1840);
static_assert(offsetof(CnfgRec, bandFreq) == 1848);
static_assert(offsetof(CnfgRec, reserved2136) == 2136);
static_assert(offsetof(CnfgRec, snpMode) == 2208);
static_assert(offsetof(CnfgRec, nwStatDispl) == 2212);
static_assert(offsetof(CnfgRec, actvShire) == 2216);
static_assert(offsetof(CnfgRec, qrpStn) == 2220);
static_assert(offsetof(CnfgRec, digMode) == 2224);
static_assert(offsetof(CnfgRec, nzBranch) == 2228);
static_assert(offsetof(CnfgRec, logRecCount) == 2232);
static_assert(offsetof(CnfgRec, tribander) == 2236);
static_assert(offsetof(CnfgRec, rookie) == 2240);
static_assert(offsetof(CnfgRec, firstLicDate) == 2244);
static_assert(offsetof(CnfgRec, actualTxPower) == 2270);
static_assert(offsetof(CnfgRec, vuDivision) == 2296);
static_assert(offsetof(CnfgRec, vuDivScored) == 2300);

// The texts every new record starts with.
extern const char* const CnfgVersionTag;      // "Ver3c"
extern const char* const SelectContestName;   // "(Select Contest)" padded to 25
extern const char* const SelectCategoryName;  // "(Select Category)"

// The live record of the process (loaded at start-up, replaced whole by the
// configuration save), and whether start-up read it from a file (1) or not (0).
extern CnfgRec CurCnfgRec;
extern int CnfgState;

// ResetStoreState, then the configuration's own process-wide state: the live
// record and its state, the remembered shires text, and the hooks the
// application installs (status endpoint, help page). The second link of the
// one reset chain (store/appstate.h).
void ResetCnfgState();

// ---- Text fields -----------------------------------------------------------
// Reads a text field: the bytes up to the first NUL, never past the field.
wxString CnfgTextN(const char* field, std::size_t width);
template <std::size_t N>
wxString CnfgText(const char (&field)[N]) { return CnfgTextN(field, N); }

// Writes a text field cut to `limit` characters (at most the width less one),
// NUL-terminated, the rest of the field zero.
void SetCnfgTextN(char* field, std::size_t width, const wxString& text, std::size_t limit);
template <std::size_t N>
void SetCnfgText(char (&field)[N], const wxString& text, std::size_t limit = N - 1)
{
    SetCnfgTextN(field, N, text, limit);
}

// ---- Band-indexed arrays ---------------------------------------------------
// An index outside 0..19 is "none": reads give the fallback, writes do nothing.
constexpr int CnfgBandSlots = 20;
int ModeByBand(const CnfgRec& rec, int index, int none = -1);
bool SetModeByBand(CnfgRec& rec, int index, int value);
int NextNmbSent(const CnfgRec& rec, int index, int none = 0);
bool SetNextNmbSent(CnfgRec& rec, int index, int value);

// ---- Defaults ----------------------------------------------------------------
// Start-up defaults (no folder or no file): "PH" mode, modeByBand all 0.
void SetStartupDefaults(CnfgRec& rec);
// Defaults of a folder the configuration dialog shows without a file: "SSB"
// mode and every modeByBand entry -1.
void SetNewFolderDefaults(CnfgRec& rec);

// ---- The file ------------------------------------------------------------------
// folder + "/Dazizi.CFG".
wxString CnfgFilePath(const wxString& folder);

// Reads the first 2304 bytes of a file into rec (zero-filled first; a shorter
// file leaves the tail zero). False when the file cannot be opened or read;
// `unreadable` then gets the system's reason when the file is there ("" for
// a missing one).
bool ReadCnfgBytes(const wxString& path, CnfgRec& rec, wxString* unreadable = nullptr);

struct CnfgWriteResult {
    bool ok = true;
    bool written = false;   // false for a write-back whose file does not exist
    wxString error;         // what failed, with the reason, for the message shown to the operator
    wxString reason;        // the system's reason alone ("Permission denied")
};
// Writes the 2304 bytes of rec as the whole file, through a temporary file in
// the same folder renamed over it, so a failed write leaves the old file.
// createIfMissing false is the write-back of the live record: a missing file
// is not created (ok, written false). A file the last read of it found
// there but could not read (CnfgUnreadRefusal) is never written over: the
// write-back leaves it (ok, written false), any other write fails with the
// refusal as its error.
CnfgWriteResult WriteCnfgFile(const wxString& path, const CnfgRec& rec, bool createIfMissing);

// The write-back of the live record (the frame, at close and before it
// reopens the configuration dialog): DbPath's file, never created.
CnfgWriteResult WriteBackCurCnfgRec();
// The message of a write-back of the live record to `path` that failed.
wxString CnfgWriteBackFailure(const wxString& path, const CnfgWriteResult& r);

// ---- Version tag, upgrade, contest code -----------------------------------------
bool HasVer3Tag(const CnfgRec& rec);
// "Ver3a"/"Ver3b" become "Ver3c" with ownCallClean = base call of ownCall (cut to
// 9); any other tag is left alone. True when the record was upgraded.
bool UpgradeCnfgRec(CnfgRec& rec);

// The contest code of a stored contest name: the first of `names` (code order)
// that contains the stored name's first 10 characters; failing that 11 for the
// earlier names of the seasonal VHF-UHF field day; -1 when unknown.
int ContestCodeFromName(const wxString& stored, const wxString* names, int count);

// ---- Loading -----------------------------------------------------------------
// Captions of the refusals: start-up and the configuration dialog.
extern const char* const StartErrorCaption;    // "Tesk Contest Log Start Error!"
extern const char* const ConfigErrorCaption;   // "Tesk Contest Log Config Error!"
extern const char* const NotVer3Message;       // "NOT a Ver 3 Configuration File -- Abort!!"
wxString UnknownContestMessage(const wxString& storedName);

enum class CnfgRead { NoFile, Read, Refused, Unreadable };
// Reads folder's ".CFG" file into rec: NoFile (empty folder or no file; rec
// untouched), Read (upgraded when "Ver3a"/"Ver3b"), Refused after showing
// NotVer3Message under `caption`, or Unreadable (rec untouched): the file is
// there and cannot be read. That is said under `caption`, naming the file
// and the system's reason, once while the same file stays unreadable for
// the same reason, and the file is remembered as one not to be written over
// (CnfgUnreadRefusal) until a read of it succeeds or finds it gone.
CnfgRead ReadCnfgFile(const wxString& folder, CnfgRec& rec, const wxString& caption);

// The system's reason when the last read of that configuration file found
// it there and could not read it, "" for any other file. Every such file is
// remembered (the start's own and any the dialog was pointed at), and none
// is written over: a record written there would take the place of one
// nobody saw.
wxString CnfgUnreadReason(const wxString& path);
// The message that refuses a save over such a file ("" for any other).
wxString CnfgUnreadRefusal(const wxString& path);
// Forgets those files (part of ResetCnfgState).
void ForgetUnreadCnfgFile();

// The start-up load: DbPath from the store key "/Config/dbPath", CurCnfgRec
// from its file or the start-up defaults, the contest code from the stored
// name (ContestIndex, contestIdx, contestName), ContestName and CatgName,
// CnfgState. False when start-up must end (the message was shown). A file
// that cannot be read is told and leaves the start-up defaults (CnfgState
// 0): the configuration dialog opens, and nothing is saved over that file.
bool LoadCurCnfgRec();
