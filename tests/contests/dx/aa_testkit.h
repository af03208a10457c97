#pragma once
// All Asian DX tests: the DX tests' home folder with the country list grown
// by a few Asian entities (China, Korea, a name longer than the Country
// field, Thailand), and the station on either side of Asia.
#include <chrono>
#include <filesystem>
#include <sstream>

#include "contests/dx/aa_rules.h"
#include "dx_testkit.h"

namespace dxtest {

class AALogTest : public DXLogTest {
protected:
    void SetUp() override
    {
        DXLogTest::SetUp();
        dxcc_.reset();
        std::istringstream extra(testutil::readFile(testutil::fixture("dxcc-aa/prefix.lst")));
        std::string list = testutil::readFile(file("prefix.lst"));
        for (std::string line; std::getline(extra, line);)
            if (!line.empty() && line[0] != '#')
                list += line + "\n";
        write("prefix.lst", list);
        // Newer than the tables built from the first list, so they are built again.
        std::filesystem::last_write_time(file("prefix.lst"),
                                         std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
        {
            DXCCDB build(true, "test");
            ASSERT_TRUE(build.IsReady());
        }
        dxcc_.reset(new DXCCDB(false, "test"));
        ASSERT_FALSE(dxcc_->LookupCountry("BY1AA", 0).empty()) << "the Asian entities are in the tables";
        InAsia();
    }

    // A Japanese station (ownInAsia 2), age 45.
    void InAsia(const char* call = "JA1XYZ", const char* ctry = "Japan", int inAsia = 2)
    {
        Station(call, ctry, "AS");
        setup_.ownInAsia = inAsia;
        CurCnfgRec.ownInAsia = inAsia;
        SetAge(45);
    }
    // A station outside Asia (ownInAsia 0).
    void OutsideAsia(const char* call = "VK3TDX", const char* ctry = "Australia", const char* contnt = "OC")
    {
        Station(call, ctry, contnt);
        setup_.ownInAsia = 0;
        CurCnfgRec.ownInAsia = 0;
    }
    void SetAge(int age)
    {
        setup_.oprAge = age;
        CurCnfgRec.oprAge = age;
    }
};

}  // namespace dxtest
