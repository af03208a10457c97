// libFuzzer target for the configuration file of a contest folder
// ("Dazizi.CFG", the 2304-byte configuration record): the input is the whole
// file. It is read as a folder's file (version check, upgrade of older
// records), every text field and band slot is read, the start-up load runs on
// it, and a record read is written and read back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/defs.h>
#include <wx/init.h>

#include "config/cfgstore.h"
#include "config/confg.h"
#include "fuzz_support.h"
#include "platform/dbase/dbase.h"
#include "store/appstate.h"
#include "store/globls.h"
#include "store/msgsink.h"

namespace {

size_t Sink = 0;

#define TEXT_FIELD(f) {offsetof(CnfgRec, f), sizeof(CnfgRec::f)}
struct TextField {
    size_t offset, width;
};
const TextField kTextFields[] = {
    TEXT_FIELD(verTag),     TEXT_FIELD(ownCall),       TEXT_FIELD(contestName), TEXT_FIELD(catgName),
    TEXT_FIELD(contestMode), TEXT_FIELD(curBand),      TEXT_FIELD(curMode),     TEXT_FIELD(startDate),
    TEXT_FIELD(startTime),  TEXT_FIELD(endDate),       TEXT_FIELD(endTime),     TEXT_FIELD(startDate2),
    TEXT_FIELD(startTime2), TEXT_FIELD(endDate2),      TEXT_FIELD(endTime2),    TEXT_FIELD(ownOblast),
    TEXT_FIELD(ctryUAAnt),  TEXT_FIELD(ctryR1FJ),      TEXT_FIELD(ctryR1MV),    TEXT_FIELD(ctryUA1),
    TEXT_FIELD(ctryUA9),    TEXT_FIELD(ctryUA2),       TEXT_FIELD(hfCatg),      TEXT_FIELD(vhfCatg),
    TEXT_FIELD(hfMode),     TEXT_FIELD(vhfMode),       TEXT_FIELD(operators),   TEXT_FIELD(clubName),
    TEXT_FIELD(txPowerCatg), TEXT_FIELD(ownCtry),      TEXT_FIELD(ownContnt),   TEXT_FIELD(ownState),
    TEXT_FIELD(ctryW),      TEXT_FIELD(ctryVE),        TEXT_FIELD(ctryXE),      TEXT_FIELD(spProvince),
    TEXT_FIELD(ctrySP),     TEXT_FIELD(homeLoctr),     TEXT_FIELD(ownCallClean), TEXT_FIELD(ctryJA),
    TEXT_FIELD(ownIaruExch), TEXT_FIELD(nwStnId),      TEXT_FIELD(actvShire),   TEXT_FIELD(firstLicDate),
    TEXT_FIELD(actualTxPower),
};
#undef TEXT_FIELD

void ReadEverything(const CnfgRec& rec)
{
    const char* bytes = reinterpret_cast<const char*>(&rec);
    for (const TextField& f : kTextFields)
        Sink += CnfgTextN(bytes + f.offset, f.width).length();
    for (int i = 0; i < 7; ++i)
        Sink += CnfgText(rec.soapbox[i]).length();
    for (int i = 0; i < 24; ++i)
        Sink += CnfgText(rec.bandFreq[i]).length();
    for (int i = -1; i <= CnfgBandSlots; ++i)
        Sink += size_t(ModeByBand(rec, i)) + size_t(NextNmbSent(rec, i));
    Sink += size_t(ModeByBand(rec, rec.contestIdx)) + size_t(NextNmbSent(rec, rec.hfBandSel));
    Sink += size_t(ContestCodeFromName(CnfgText(rec.contestName), ContestNames, ContestCodeCount));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const wxString folder = [] {
        const std::string dir = fuzz::ScratchDir();
        // The call parser looks for the DXCC table in the working directory.
        if (chdir(dir.c_str()) != 0)
            std::abort();
        // The configuration store asks the framework for the application's names.
        static wxInitializer framework;
        if (!framework.IsOk())
            std::abort();
        error4SetSink([](const Error4Report&) {});
        SetMessageSink([](const ShownMessage&) { return int(wxOK); });
        OpenConfigStore(wxString::FromUTF8((dir + "/store.ini").c_str()));
        ConfigStore->Write("/Config/dbPath", wxString::FromUTF8(dir.c_str()));
        return wxString::FromUTF8(dir.c_str());
    }();
    const std::string file = std::string(CnfgFilePath(folder).utf8_str());
    fuzz::WriteFile(file, data, size);

    CnfgRec rec;
    SetNewFolderDefaults(rec);
    const CnfgRead read = ReadCnfgFile(folder, rec, ConfigErrorCaption);
    ReadEverything(rec);
    if (LoadCurCnfgRec())
        ReadEverything(CurCnfgRec);
    Sink += ContestName.length() + CatgName.length();

    if (read == CnfgRead::Read) {
        const wxString again = folder + "/again.CFG";
        CnfgRec back;
        if (!WriteCnfgFile(again, rec, true).ok || !ReadCnfgBytes(again, back) ||
            std::memcmp(&rec, &back, sizeof rec) != 0)
            std::abort();
    }
    return 0;
}
