// The program-wide constant tables. See globls.h for what each one holds; the
// texts, blanks and all, are stored and compared as they stand here.
#include "store/globls.h"

// clang-format off
const wxString ContestNames[ContestCodeCount] = {
    "(Select Contest)         ",  // 0
    "National Field Day       ",  // 1
    "Remembrance Day          ",  // 2
    "QRP Day                  ",  // 3
    "VK/trans-Tasman          ",  // 4
    "Jack Files Memorial      ",  // 5
    "Harry Angel Sprint       ",  // 6
    "Westlakes Cup            ",  // 7
    "Athol Johnson Memrl      ",  // 8
    "John Moyle Field Day     ",  // 9
    "Ross Hull Mem VHF-UHF    ",  // 10
    "Spr/Sum/Win VHF-UHF      ",  // 11
    "VK Shires                ",  // 12
    "Oceania DX               ",  // 13
    "ALARA                    ",  // 14
    "CQ WorldWide DX          ",  // 15
    "CQ W/Wide WPX            ",  // 16
    "ARRL Intnl DX            ",  // 17
    "ARRL 10-Meter            ",  // 18
    "IARU HF                  ",  // 19
    "Japan Intnl DX           ",  // 20
    "Polish DX                ",  // 21
    "Russian DX               ",  // 22
    "All Asian DX             ",  // 23
    "NZART Memorial           ",  // 24
    "Jock White Mem FD        ",  // 25
    "WARO Thelma Souper       ",  // 26
    "Station Log              ",  // 27
};

// The row number is the link between the tables: BandMHz24 and BandFactor24 use the same rows, and
// BandRange::band in globls_text.cpp is an index in here, so a row moved or added must be moved or
// added in all of them. Each label is six characters wide, and BandIndex compares it whole, blanks
// included: " 20 m " gives 4, but "20 m" matches nothing and gives the last row, 23.
const wxString BandNames24[BandNames24Count] = {
    "160 m ", " 80 m ", " 40 m ", " 30 m ", " 20 m ", " 17 m ", " 15 m ", " 12 m ",
    " 10 m ", "  6 m ", "  2 m ", " 70 cm", " 23 cm", " 13 cm", "  9 cm", "  6 cm",
    "  3 cm", "1.25cm", "6.5 mm", "  4 mm", "2.5 mm", "2.2 mm", "1.25mm", "=>1 mm",
};

// BandToMHz takes the text at the row BandIndex finds, so " 20 m " (row 4) gives "    14". The
// texts are right-aligned to six characters and come back with their blanks. They are labels
// rather than band edges: 160 m, whose range begins at 1800 kHz, has 1, and 80 m, from 3500 kHz,
// has 4. An unknown label gives the last row's "300000".
const wxString BandMHz24[BandNames24Count] = {
    "     1", "     4", "     7", "    10", "    14", "    18", "    21", "    24",
    "    28", "    50", "   144", "   420", "  1240", "  2400", "  3300", "  5650",
    " 10000", " 24000", " 47000", " 76000", "122250", "134000", "241000", "300000",
};

// Same rows as BandNames24: nine zeros for rows 0 to 8, then " 70 cm", row 11, has 2.7. The row
// BandIndex gives for an unknown label is the last, whose factor is 10.0 and not 0.0.
const double BandFactor24[BandNames24Count] = {
    0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,   // 160 m .. 10 m
    1.7, 1.0, 2.7, 3.7, 4.4, 5.4, 6.4, 7.4,        // 6 m .. 3 cm
    10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0,      // 1.25cm and up
};

// The HF bands without 30, 17 and 12 m. The labels are spelt as in BandNames24, so BandIndex finds
// them, but the rows differ: " 20 m " is row 3 here and row 4 there. These six are also the first
// rows of HFVHFBands21.
const wxString HFBands6[HFBands6Count] = {
    "160 m ", " 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m ",
};
// HFBands6 without 160 m, so each label stands one row earlier than there.
const wxString HFBands5[HFBands5Count] = {
    " 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m ",
};
// The first three rows of HFBands5, in the same order.
const wxString HFBands3[HFBands3Count] = {
    " 80 m ", " 40 m ", " 20 m ",
};
// The first nine rows of BandNames24 unchanged, so a row number here also fits BandMHz24 and
// BandFactor24.
const wxString HFBands9[HFBands9Count] = {
    "160 m ", " 80 m ", " 40 m ", " 30 m ", " 20 m ", " 17 m ", " 15 m ", " 12 m ", " 10 m ",
};
// Rows 9 to 23 of BandNames24: row i here is row i + 9 there, so " 70 cm" is 2 here and 11 there.
// The last label has no blank, unlike "=>1 mm" there; BandIndex still gives 23 for it, because
// that row is also its answer when nothing matches.
const wxString VHFBands15[VHFBands15Count] = {
    "  6 m ", "  2 m ", " 70 cm", " 23 cm", " 13 cm", "  9 cm", "  6 cm", "  3 cm",
    "1.25cm", "6.5 mm", "  4 mm", "2.5 mm", "2.2 mm", "1.25mm", "=>1mm",
};
// HFBands6 followed by VHFBands15. HFVHFBandRow returns the row number in this table, so
// reordering it changes that result: "  2 m " gives 7. That function compares with the blanks left
// out, so "=>1mm" and "=>1 mm" both give 20, and a label that is not here, such as " 30 m ", gives
// -1.
const wxString HFVHFBands21[HFVHFBands21Count] = {
    "160 m ", " 80 m ", " 40 m ", " 20 m ", " 15 m ", " 10 m ",
    "  6 m ", "  2 m ", " 70 cm", " 23 cm", " 13 cm", "  9 cm", "  6 cm", "  3 cm",
    "1.25cm", "6.5 mm", "  4 mm", "2.5 mm", "2.2 mm", "1.25mm", "=>1mm",
};
// Same six-character labels as BandNames24, so an entry can be passed to BandIndex as it stands.
const wxString Bands80m40m[Bands80m40mCount] = {" 80 m ", " 40 m "};
const wxString Bands160m80m[Bands160m80mCount] = {"160 m ", " 80 m "};
// An array even for one band, so that it can be walked like the longer band lists.
const wxString Band80m[Band80mCount] = {" 80 m "};

const wxString ModeNames17[ModeNames17Count] = {
    "CW ", "SSB", "DSB", "AM ", "FM ", "D-Star", "IRLP", "ELink", "POther",
    "PSK31", "MT63", "RTTY", "Olivia", "DOther", "SSTV", "ATV", "????",
};
// Each code is the first three characters of the name in the same row of ModeNames17: "D-Star"
// gives "D-S". ModeCodeIndex compares the whole text with case and blanks, so "CW " gives 0 while
// "CW" is not found.
const wxString ModeCodes16[ModeCodes16Count] = {
    "CW ", "SSB", "DSB", "AM ", "FM ", "D-S", "IRL", "ELi", "POt",
    "PSK", "MT6", "RTT", "Oli", "DOt", "SST", "ATV",
};
// Rows 1 to 8 of ModeCodes16, three characters each and one blank between, which is why "AM " and
// "FM " are followed by two blanks. CW is in neither this text nor DigitalModeCodes.
const wxString PhoneModeCodes = "SSB DSB AM  FM  D-S IRL ELi POt";
// Rows 9 to 15 of ModeCodes16, laid out like PhoneModeCodes; a mode added to the tables is in
// neither group until its code is put in one of the two texts.
const wxString DigitalModeCodes = "PSK MT6 RTT Oli DOt SST ATV";

// GetCallArea searches this text for the two characters after a call's slash. The commas keep
// neighbours from forming a false prefix: run together, "AX" and "VH" would contain "XV". For
// "G3ABC/VI3" it finds "VI", sees the digit, and NormVKZL turns the area into "VK3"; "ZM2" becomes
// "ZL2", and "P29" stays as it is.
const wxString VKZLP2Prefixes = "AX,VH,VI,VJ,VK,VL,VM,VN,VZ, ZK,ZL,ZM, P2";
// VKZLP2Prefixes without P2.
const wxString VKZLPrefixes = "AX,VH,VI,VJ,VK,VL,VM,VN,VZ, ZK,ZL,ZM";
// Only the prefixes that NormVKZL turns into VK.
const wxString VKPrefixes = "AX,VH,VI,VJ,VK,VL,VM,VN,VZ";

// Grouped by US call area, 1 to 9 and then 0, with a comma and a blank between groups and a comma
// alone within one. Alaska and Hawaii are left out. The blank that ends the first literal matters,
// because the compiler joins the two pieces directly.
const wxString USStatesByArea =
    "CT,ME,MA,NH,RI,VT, NJ,NY, DC,DE,MD,PA, AL,FL,GA,KY,NC,SC,TN,VA, AR,LA,MS,NM,OK,TX, CA, "
    "AZ,ID,MT,NV,OR,UT,WA,WY, MI,OH,WV, IL,IN,WI, CO,IA,KS,MN,MO,NE,ND,SD";
// USStatesByArea with AK and HI put in front.
const wxString USStateCodes =
    "AK, HI, "
    "CT,ME,MA,NH,RI,VT, NJ,NY, DC,DE,MD,PA, AL,FL,GA,KY,NC,SC,TN,VA, AR,LA,MS,NM,OK,TX, CA, "
    "AZ,ID,MT,NV,OR,UT,WA,WY, MI,OH,WV, IL,IN,WI, CO,IA,KS,MN,MO,NE,ND,SD";
// Codes of two and three letters, so they cannot be picked out by a fixed step; the commas mark
// where each ends.
const wxString VEProvinceCodes = "NF,LB,NB,NS,PEI,QC,ON,MB,SK,AB,BC,NWT,YT,NU";
// Two-letter forms of codes that have three letters in VEProvinceCodes: PE for PEI and NW for NWT.
const wxString VEProvinceAltCodes = "PE,NW";
// The states without AK and HI, then "--", then the provinces. A blank follows every code, the
// last one too, so a search for a code with its blank does not stop at the start of a longer one:
// "NW " is not found, though "NW" is, inside NWT.
const wxString StateProvCodes =
    "AL AR AZ CA CO CT DC DE FL GA IA ID IL IN KY KS LA MA MD ME MI MN MO MS MT NC ND NE NH "
    "NJ NM NV NY OH OK OR PA RI SC SD TN TX UT VA VT WA WI WV WY -- "
    "AB BC LB MB NB NF NS NU NWT ON PEI QC SK YT ";
// Three letters and a blank for each code, the last included, so code n, counted from 0, starts at
// 4 * n: BCS is at 8.
const wxString MexStateCodes =
    "AGS BAC BCS CAM CHI CHH COA COL DFE DGO EMX GTO GRO HGO JAL MIC MOE NAY NLE OAX PUE QRO "
    "QUI SLP SIN SON TAB TAM TLX VER YUC ZAC ";
// A letter and a blank for each province, in the order of PolishProvList. The letter at position p
// belongs to row p / 2 + 1 there: D is at 4, so row 3.
const wxString PolishProvCodes = "B C D F G J K L M O P R S U W Z ";
// Each code takes three characters with its blank. The order is not that of OblastList, so a
// position here does not give a row there: AB is first here but row 2 there.
const wxString OblastCodes =
    "AB AD AL AM AN AO AR BA BO BR BU CB CK CN CT CU DA EA EV FJ GA HA HK HM IN IR IV KA KB KC "
    "KE KG KI KK KL KM KN KO KP KR KS KT KU KY LO LP MA MD MG MO MR MU MV NN NO NS NV OB OM OR "
    "PE PK PM PS RA RO SA SH SL SM SO SP SR ST SV TA TB TL TM TN TO TU TV UD UL UO VG VL VO VR "
    "YN YR ";
// Same order as ShireList, three characters to a code, so position p belongs to row p / 3 + 1: BA
// is at 6, and row 3 is Banana. A shire added to one must go into the other at the same place to
// keep this true.
const wxString ShireCodes =
    "AU BL BA BC BO BT BZ BN BS BU BK BR CR CP CC CH CT CG CY CK CS DR DI DO ET FL FC GR GC GI "
    "GY HB HV IP IR KY LH LV LC LO MR MP MK MB MG MI MH NA NB NP PI PS PP QS RS RI RR RM SR SM "
    "SB SD SC TR TW TI TS TV WR WI WB WW YA ";

// Row 0 is a prompt, not a province. In the others the first character is the code and the name
// starts at column 3.
const wxString PolishProvList[PolishProvListCount] = {
    "  Select Province",
    "B  Lubuskie",
    "C  Lodzkie",
    "D  Dolnoslaskie ",
    "F  Pomorskie",
    "G  Slaskie",
    "J  Warminsko-Mazurskie",
    "K  Podkarpackie",
    "L  Lubelskie",
    "M  Malopolskie",
    "O  Podlaskie",
    "P  Kujawsko-Pomorskie",
    "R  Mazowieckie",
    "S  Swietokrzyskie",
    "U  Opolskie",
    "W  Wielkopolskie",
    "Z  Zachodniopomorskie",
};

// Row 0 is a heading. The code ends at the first blank and has two or three letters; the NWT row
// has a single blank after it, so the names do not all start in one column.
const wxString VEProvinceList[VEProvinceListCount] = {
    "     Canadian Province List",
    "AB     Alberta (VE6)",
    "BC     British Columbia (VE7)",
    "MB     Manitoba (VE4)",
    "NB     New Brunswick (VE9)",
    "NF     Newfoundland/Labrador(VO1,VO2)",
    "NS     Nova Scotia (VE1,CY9,CY0)",
    "NWT Northwest Territories (VE8)",
    "NU     Nunavut (VY0)",
    "ON     Ontario (VE3, VA3)",
    "PEI    Prince Edward Is.(VY2)",
    "QC     Quebec (VE2,VA2)",
    "SK     Saskatchewan (VE5)",
    "YU     Yukon (VY1)",
};

// Row 0 is a heading; then come a three-letter code and, from column 5, the name. The accented
// names are wide literals because wxString converts a narrow one by the current locale, which
// could lose the accents.
const wxString MexStateList[MexStateListCount] = {
    "     Mexican States List",
    "AGS  Aguascalientes",
    "BAC  Baja California",
    "BCS  Baja California Sur",
    "CAM  Campeche",
    "CHI  Chiapas",
    "CHH  Chihuahua",
    "COA  Coahuila",
    "COL  Colima",
    "DFE  Distrito Federal",
    "DGO  Durango",
    L"EMX  Estado de México",
    "GTO  Guanajuato",
    "GRO  Guerrero",
    "HGO  Hidalgo",
    "JAL  Jalisco",
    L"MIC  Michoacán",
    "MOR  Morelos",
    "NAY  Nayarit",
    L"NLE  Nuevo León",
    "OAX  Oaxaca",
    "PUE  Puebla",
    L"QRO  Querétaro",
    "QUI  Quintana Roo",
    L"SLP  San Luis Potosí",
    "SIN  Sinaloa",
    "SON  Sonora",
    "TAB  Tabasco",
    "TAM  Tamaulipas",
    "TLX  Tlaxcala",
    "VER  Veracruz",
    L"YUC  Yucatán",
    "ZAC  Zacatecas",
};

// Row 0 is a heading. The blanks after the two-letter code vary from two to five, so a name has to
// be taken from after the code and trimmed, not cut at a fixed column. Rows follow the state
// names, not the codes: AL stands before AK.
const wxString USStateList[USStateListCount] = {
    "     USA State List",
    "AL   Alabama",
    "AK   Alaska",
    "AZ   Arizona",
    "AR   Arkansas",
    "CA   California",
    "CO   Colorado",
    "CT   Connecticut",
    "DE   Delaware",
    "DC   District of Columbia",
    "FL    Florida",
    "GA   Georgia",
    "HI    Hawaii",
    "ID    Idaho",
    "IL     Illinois",
    "IN    Indiana",
    "IA    Iowa",
    "KS   Kansas",
    "KY   Kentucky",
    "LA    Louisiana",
    "ME   Maine",
    "MD   Maryland",
    "MA   Massachusetts",
    "MI    Michigan",
    "MN   Minnesota",
    "MS   Mississippi",
    "MO   Missouri",
    "MT   Montana",
    "NE   Nebraska",
    "NV   Nevada",
    "NH   New Hampshire",
    "NJ    New Jersey",
    "NM   New Mexico",
    "NY   New York",
    "NC   North Carolina",
    "ND   North Dakota",
    "OH   Ohio",
    "OK   Oklahoma",
    "OR   Oregon",
    "PA   Pennsylvania",
    "RI    Rhode Island",
    "SC   South Carolina",
    "SD   South Dakota",
    "TN   Tennessee",
    "TX   Texas",
    "UT   Utah",
    "VT   Vermont",
    "VA   Virgina",
    "WA  Washington",
    "WV  West Virginia",
    "WI    Wisconsin",
    "WY   Wyoming",
};

// Row 0 is a heading, rows 1 to 49 are the states and DC without Alaska and Hawaii, row 50 is only
// blanks and parts the two groups, and rows 51 to 63 are the provinces. So neither row 0 nor row
// 50 holds a code, and a code may have two or three letters.
const wxString StateProvList[StateProvListCount] = {
    "     State/Province List",
    "AL   Alabama",
    "AZ   Arizona",
    "AR   Arkansas",
    "CA   California",
    "CO   Colorado",
    "CT   Connecticut",
    "DE   Delaware",
    "DC   District of Columbia",
    "FL    Florida",
    "GA   Georgia",
    "ID    Idaho",
    "IL     Illinois",
    "IN    Indiana",
    "IA    Iowa",
    "KS   Kansas",
    "KY   Kentucky",
    "LA    Louisiana",
    "ME   Maine",
    "MD   Maryland",
    "MA   Massachusetts",
    "MI    Michigan",
    "MN   Minnesota",
    "MS   Mississippi",
    "MO   Missouri",
    "MT   Montana",
    "NE   Nebraska",
    "NV   Nevada",
    "NH   New Hampshire",
    "NJ    New Jersey",
    "NM   New Mexico",
    "NY   New York",
    "NC   North Carolina",
    "ND   North Dakota",
    "OH   Ohio",
    "OK   Oklahoma",
    "OR   Oregon",
    "PA   Pennsylvania",
    "RI    Rhode Island",
    "SC   South Carolina",
    "SD   South Dakota",
    "TN   Tennessee",
    "TX   Texas",
    "UT   Utah",
    "VT   Vermont",
    "VA   Virgina",
    "WA  Washington",
    "WV  West Virginia",
    "WI    Wisconsin",
    "WY   Wyoming",
    "    ",
    "AB     Alberta (VE6)",
    "BC     British Columbia (VE7)",
    "MB     Manitoba (VE4)",
    "NB     New Brunswick (VE9)",
    "NF     Newfoundland/Labrador(VO1,VO2)",
    "NS     Nova Scotia (VE1,CY9,CY0)",
    "NWT Northwest Territories (VE8)",
    "NU     Nunavut (VY0)",
    "ON     Ontario (VE3, VA3)",
    "PEI    Prince Edward Is.(VY2)",
    "QC     Quebec (VE2,VA2)",
    "SK     Saskatchewan (VE5)",
    "YU     Yukon (VY1)",
};

// Row 0 is a heading; the others hold a two-letter code and, from column 5, the name. A code has
// to be looked up by comparing the rows, as OblastCodes stands in another order.
const wxString OblastList[OblastListCount] = {
    "     Oblast List",
    "AD   Adygeya",
    "AB   Aginsky Burya",
    "AL   Altaysky Kray",
    "AM   Amursk",
    "AN   Antarctica",
    "AR   Arkhangelsk",
    "AO   Astrakhan",
    "BA   Bashkortostan",
    "BO   Belgorodsk",
    "BR   Bryanskaya",
    "BU   Buryatiya",
    "CN   Chechnya",
    "CB   Chelyabinsk",
    "CT   Chitinsk",
    "CK   Chukotsky",
    "CU   Chuvashi",
    "DA   Dagestan",
    "EV   Evenkiya",
    "EA   Evreiskaya",
    "FJ   Franz Josef Land",
    "GA   Gorno-Altai",
    "HK   Habarovsk",
    "HA   Hakassiya",
    "HM   Hanty-Mansi",
    "IN   Ingushetiya",
    "IR   Irkutskaya",
    "IV   Ivanovskaya",
    "KB   Kab.-Balkariya",
    "KT   Kamchatka",
    "KA   Kaliningrad",
    "KG   Kaluzhskaya",
    "KM   Kalmykiya",
    "KC   Kar.Cherkessia",
    "KL   Karelia",
    "KE   Kemerovsk",
    "KI   Kirovskaya",
    "KO   Komi",
    "KP   Komi-Permyatsky",
    "KY   Koryakskij",
    "KS   Kostromsk",
    "KR   Krasnodar",
    "KK   Krasnoyarsk",
    "KN   Kurgan",
    "KU   Kurskaya",
    "LO   Leningradsk",
    "LP   Lipetskaya",
    "MG   Magadanskaya",
    "MV   Malyj Vysotskij Isl",
    "MR   Mary-El",
    "MD   Mordoviya",
    "MA   Moscow",
    "MO   Moscovskaya",
    "MU   Murmansk",
    "NO   Nenetsky",
    "NN   Nizhegorodsk",
    "NV   Novgorodsk",
    "NS   Novosibirsk",
    "OM   Omsk",
    "OB   Orenburg",
    "OR   Orlovskaya",
    "PE   Penzenskaya",
    "PM   Permskaya",
    "PK   Primorsky Kray",
    "PS   Pskovskaya",
    "RO   Rostov",
    "RA   Ryazanskaya",
    "SH   Saha",
    "SP   St Petersburg",
    "SL   Sakhalin",
    "SR   Samarskaya",
    "SA   Saratovsk",
    "SO   Sev.Osetiya",
    "SM   Smolenskaya",
    "ST   Stavropol'e",
    "SV   Sverdlovsk",
    "TB   Tambovskaya",
    "TA   Tatarstan",
    "TM   Taymyr",
    "TO   Tomskaya",
    "TL   Tulskaya",
    "TU   Tuva",
    "TV   Tverskaya",
    "TN   Tyumensk",
    "UD   Udmurtiya",
    "UL   Ulyanovsk",
    "UO   Ust-Ordyncky Bur",
    "VL   Vladimirsk",
    "VG   Volgogradsk",
    "VO   Vologodsk",
    "VR   Voronezsk",
    "YN   Yamalo-Nenetsky",
    "YR   Yaroslavsk",
};

// GetShireName compares the first two characters of each row from 1 on, case included, and returns
// the rest trimmed, so the uneven blanks do no harm: "DI" gives "Diamantina" and "TW" gives
// "Toowoomba". The first match wins, so a code must stand in one row only. A two-letter code with
// no row gives "(Unknown)".
const wxString ShireList[ShireListCount] = {
    "      (VK4 Shire List)",
    "AU   Aurukun",
    "BL   Balonne",
    "BA   Banana",
    "BC   Barcaldine",
    "BO   Barcoo",
    "BT   Blackall-Tambo",
    "BZ   Boulia",
    "BN   Brisbane",
    "BS   Bulloo",
    "BU   Bundaberg",
    "BK   Burdekin",
    "BR   Burke",
    "CR   Cairns",
    "CP   Carpentaria",
    "CC   Cassowary Coast",
    "CH   Central Highlands",
    "CT   Charters Towers",
    "CG   Cherbourg Aboriginal",
    "CY   Cloncurry",
    "CK   Cook",
    "CS   Croydon",
    "DR   Dalby",
    "DI    Diamantina",
    "DO   Doomadgee Aboriginal",
    "ET   Etheridge",
    "FL   Flinders",
    "FC   Fraser Coast",
    "GR   Gladstone",
    "GC   Gold Coast",
    "GI    Goondiwindi",
    "GY   Gympie",
    "HB   Hinchinbrook",
    "HV   Hope Vale Aboriginal",
    "IP    Ipswich",
    "IR    Isaac",
    "KY   Kowanyama Aboriginal",
    "LH   Lockhart River Aboriginal",
    "LV   Lockyer Valley",
    "LC   Logan City",
    "LO   Longreach",
    "MR   Mackay",
    "MP   Mapoon Aboriginal",
    "MK   McKinlay",
    "MB   Moreton Bay",
    "MG   Mornington",
    "MI    Mount Isa",
    "MH   Murweh",
    "NA   Napranum Aboriginal",
    "NB   North Burnett",
    "NP   Northern Peninsula Area",
    "PI    Palm Island Aboriginal",
    "PS   Paroo",
    "PP   Pormpuraaw Aboriginal",
    "QS   Quilpie",
    "RS   Redland",
    "RI    Richmond",
    "RR   Rockhampton",
    "RM   Roma",
    "SR   Scenic Rim",
    "SM   Somerset",
    "SB   South Burnett",
    "SD   Southern Downs",
    "SC   Sunshine Coast",
    "TR   Tablelands",
    "TW  Toowoomba",
    "TI    Torres",
    "TS   Torres Strait Island",
    "TV   Townsville",
    "WR  Whitsunday",
    "WI   Winton",
    "WB   Woorabinda Aboriginal",
    "WW  Wujal Wujal Aboriginal",
    "YA   Yarrabah Aboriginal",
};

// The row is not the branch number: there is no branch 7, so 8 stands in row 7 and later numbers
// are one above their row. GetBranchName therefore reads the number from each row and returns
// "(Unknown)" for 7. Only the first two characters are read as the number and the name is taken
// from the third on, so the layout holds numbers up to 99.
const wxString BranchList[BranchListCount] = {
    "      (NZART Branch List)",
    "1    Asburton",
    "2    Auckland",
    "3    Western Suburbs",
    "4    Cambidge",
    "5    Christchurch",
    "6    Tararua District",
    "8    Eastern Southland",
    "9    Egmont",
    "10   Franklin",
    "11   Gisborne",
    "12   Hamilton",
    "13   Hastings/Havelock N",
    "14   Hawera",
    "15   Central Hawkes Bay",
    "16   Horowhenua",
    "17   Huntly",
    "18   Hutt Valley",
    "19   Inglewood",
    "20   Manawatu",
    "21   Manukau",
    "22   Marlborough",
    "23   Marton",
    "24   Motueka",
    "25   Napier",
    "26   Nelson",
    "27   New Plymouth",
    "28   Whangarei",
    "29   North Shore",
    "30   Otago",
    "31   Pahiatua",
    "32   Rahotu Coastal",
    "33   Rotorua",
    "34   South Canterbury",
    "35   South Otago",
    "36   South Westland",
    "37   Southland",
    "38   Taumarunui",
    "39   Tauranga",
    "40   Te Awamutu",
    "41   Thames",
    "42   Titahi Bay",
    "43   Waihi & Districts",
    "44   Matamata",
    "45   Waimarino",
    "46   Wairarapa",
    "47   Waitara",
    "48   Wanganui",
    "49   Westland",
    "50   Wellington",
    "51   Eastarn Bay of Plenty",
    "52   Northern Hawks Bay",
    "53   Te Puke",
    "54   Patea",
    "55   Waitomo",
    "56   Christchurch West",
    "57   Tokoroa",
    "58   Helensville",
    "59   Mangakino",
    "60   Taupo",
    "61   Central Otago",
    "62   Refton Buller",
    "63   Upper Hutt",
    "64   North Otago",
    "65   Papakura",
    "66   Auckland VHF Group",
    "67   Kawerau",
    "68   North Cantenbury",
    "69   Kapiti",
    "70   Fielding",
    "71   Rodney",
    "72   Opotiki",
    "73   Northern Wairoa",
    "74   Wellington VHF Group",
    "75   Queenstown",
    "76   Kaikoura ",
    "77   Te Aroha & Districts",
    "78   Far North Districts",
    "79   Howick & Districts",
    "80   Hibiscus Coast",
    "81   Waikato VHF Group",
    "82   Southern Wairarapa",
    "83   Raglan",
    "84   Bay of Islands",
    "85   Mercury Bay",
    "86   Suburban Radio Club",
    "87   South Taranaki",
    "88   Tauranga Emerg Comms Group",
    "89   Radio Electronics Group",
};

// clang-format on
