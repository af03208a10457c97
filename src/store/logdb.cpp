#include "store/logdb.h"

const char* const LogBaseName = "/Dazizi";
const char* const BackupBaseName = "/TeskBck";

const FIELD4INFO LogFieldInfo[LogFieldCount + 1] = {
    {"K", 'C', 1, 0, 0},         {"zDate", 'D', 8, 0, 0},    {"zTime", 'C', 9, 0, 0},
    {"Mode", 'C', 3, 0, 0},      {"Band", 'C', 6, 0, 0},     {"IBand", 'C', 6, 0, 0},
    {"Freq", 'N', 10, 0, 0},     {"callSign", 'C', 12, 0, 0}, {"baseSign", 'C', 12, 0, 0},
    {"Status", 'C', 1, 0, 0},    {"rptSent", 'C', 3, 0, 0},  {"nmbSent", 'C', 6, 0, 0},
    {"rptRcvd", 'C', 3, 0, 0},   {"nmbRcvd", 'C', 6, 0, 0},  {"Country", 'C', 30, 0, 0},
    {"Contnt", 'C', 10, 0, 0},   {"Multpl", 'C', 1, 0, 0},   {"Points", 'N', 6, 0, 0},
    {"Bonus", 'N', 3, 0, 0},     {"nPref", 'C', 12, 0, 0},   {"nCtry", 'C', 1, 0, 0},
    {"Name", 'C', 30, 0, 0},     {"Seq", 'N', 10, 0, 0},     {nullptr, 0, 0, 0, 0},
};

static const char* const NotDeleted = ".NOT. DELETED()";
const TAG4INFO LogTagInfo[LogTagCount + 1] = {
    {"Time", "DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"cSignT", "callSign+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"cSignBT", "callSign+Band+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"BandC", "Band+baseSign+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"nPref", "nPref+Band+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"Country", "Country+Band+nCtry", NotDeleted, 0, 0},
    {"BandT", "Band+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"RBandT", "Band+DTOS(zDate)+zTime", NotDeleted, 0, r4descending},
    {"bSignT", "baseSign+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"bSignBT", "baseSign+IBand+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"IBandT", "IBand+DTOS(zDate)+zTime", NotDeleted, 0, 0},
    {"RIBandT", "IBand+DTOS(zDate)+zTime", NotDeleted, 0, r4descending},
    {nullptr, nullptr, nullptr, 0, 0},
};

CODE4 DbContext;
DATA4* LogTable = nullptr;

Field4 FldK, FldZDate, FldZTime, FldMode, FldBand, FldIBand, FldFreq, FldCallSign, FldBaseSign,
    FldStatus, FldRptSent, FldNmbSent, FldRptRcvd, FldNmbRcvd, FldCountry, FldContnt, FldMultpl,
    FldPoints, FldBonus, FldNPref, FldNCtry, FldName, FldSeq;

Tag4 TagTime, TagCSignT, TagCSignBT, TagBandC, TagNPref, TagCountry, TagBandT, TagRBandT,
    TagBSignT, TagBSignBT, TagIBandT, TagRIBandT;

wxString LogDbFolder;

RescoreHook RescoreLogHook = nullptr;

void OpenLogDB(wxString folder, wxString label) {}
bool CreateLogDB(wxString folder) { return false; }
bool BackupLogRecord(wxString folder, long seq) { return false; }
bool DeleteBackupRecord(wxString folder, long seq) { return false; }
bool CopyLogToBackup(wxString folder) { return false; }
bool PackLogDB(wxString folder) { return false; }
long NextSeq() { return 0; }
