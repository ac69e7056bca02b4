// fwemu smbios as a program on the sample notebook: the decoded records, the binary dump that
// dmidecode reads, and the UUID that the table, the dump, the setup forms and "QX_MUD" agree on
// across boots.
#include "tests/emulator/BootFixture.h"
#include "tests/support/RunProgram.h"

#include "emulator/core/VariableStore.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

using Program = fwtest::ProgramRun;

// Each test drives the fwemu binary as separate processes, so one command hands its results to the
// next only through the state directory that SetUp seeds. BootOnce has to come first wherever a
// test reads an SMBIOS table, since a state that never booted has none. The helpers then give two
// independent readings of the UUID to compare: dmidecode's view of the dumped table and the raw
// bytes of the stored variable.
class FwemuSmbios : public emu::test::BootFixture {
protected:
  void SetUp() override { emu::SeedSampleNotebook(stateDir); }

  Program Fwemu(const std::string &args) {
    return fwtest::RunProgram(std::string(FWEMU_BINARY) + " " + args);
  }
  std::string S() const { return " --state " + stateDir.string(); }
  // The dump lies beside the state directory, not in it, so it never becomes part of the state
  // under test. A state directory "s1" gives "s1.bin" in the same parent.
  std::filesystem::path Dump() const {
    return stateDir.parent_path() / (stateDir.filename().string() + ".bin");
  }

  void BootOnce() {
    Program boot = Fwemu("boot" + S());
    // A failed ASSERT leaves only this helper. The test is marked failed but goes on after the
    // call.
    ASSERT_EQ(boot.code, 0) << boot.err;
  }

  // dmidecode's reading of the dump of the state's last boot; stderr must stay empty.
  std::string Dmidecode() {
    Program dump = Fwemu("smbios" + S() + " --dump-bin " + Dump().string());
    // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
    EXPECT_EQ(dump.code, 0) << dump.err;
    Program dmi = fwtest::RunProgram("dmidecode --from-dump " + Dump().string());
    EXPECT_EQ(dmi.code, 0) << "dmidecode (Debian package dmidecode, installed by ./fw test): "
                           << dmi.err;
    EXPECT_EQ(dmi.err, "") << "dmidecode warned";
    // Removed after each reading, so a later call cannot pick up the dump of an earlier boot.
    std::filesystem::remove(Dump());
    return dmi.out;
  }

  // "QX_MUD" bytes 374..389 as dmidecode prints a UUID (SMBIOS byte order, lower case).
  std::string MudUuid() {
    Program get = Fwemu("var get" + S() + " QX_MUD --guid factory");
    EXPECT_EQ(get.code, 0) << get.err;
    auto lines = get.Lines();
    EXPECT_EQ(lines.size(), 3u);
    // The third output line holds the data as hex. The fallback of 780 zeros is just long enough
    // for the substr below (748 + 32), so a wrong line count ends as a failed expectation and not
    // as an exception.
    std::string hex = lines.size() == 3 ? lines[2] : std::string(780, '0');
    std::string u = hex.substr(2 * 374, 32);
    auto b = [&](int i) { return u.substr(2 * i, 2); };
    // The first three groups are stored little-endian and are reversed here, the last two are
    // taken as they stand. Bytes 00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff become
    // 33221100-5544-7766-8899-aabbccddeeff.
    return b(3) + b(2) + b(1) + b(0) + "-" + b(5) + b(4) + "-" + b(7) + b(6) + "-" + b(8) + b(9) +
           "-" + b(10) + b(11) + b(12) + b(13) + b(14) + b(15);
  }

  static std::size_t Count(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    // The search resumes one character after each hit, so overlapping occurrences count too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
      ++n;
    }
    return n;
  }
};

TEST_F(FwemuSmbios, DmidecodeReadsTheWholeTableOfTheSampleNotebook) {
  BootOnce();
  std::string out = Dmidecode();
  // The leading tab and the closing newline make most entries match a whole line, so a value with
  // extra text behind it fails. Neither the order of the lines nor the record they stand in is
  // checked.
  for (const char *line : {
           "SMBIOS 3.1.0 present.",
           "\tVendor: QX\n",
           "\tVersion: Q78 Ver. 01.16.00\n",
           "\tRelease Date: 02/10/2025\n",
           "\tROM Size: 32 MB\n",
           "\tBIOS Revision: 16.0\n",
           "\tProduct Name: Notebook 840 14 inch G11\n",
           "\tVersion: SBKPF\n",
           "\tSerial Number: 5CG4210XYZ\n",
           "\tSKU Number: 8A2D3EA#ABA\n",
           "\tFamily: Notebook 840 G11\n",
           "\tSerial Number: PXMKB0WN3A1234\n",
           "\tType: Motherboard\n",
           "\tAsset Tag: ASSET-000142\n",
           "\tString 1: "
           "FBYTE#3D3K3Q3X47676J6S6b7B7H7M7T7W7m7s7u7z8393aBapaqauawbhdUdpdqfPhWhkjhk8.Nd;\n",
           "\tString 2: BUILDID#24WWESAT6AH#SABA#DABA;\n",
           "\tString 3: EDK2_1\n",
           "\tString 4: Buff=2\n",
           "\tInstallable Languages: 15\n",
           "\tCurrently Installed Language: enUS\n",
       }) {
    EXPECT_NE(out.find(line), std::string::npos) << "missing: " << line;
  }
  for (int type : {0, 1, 2, 3, 11, 13}) {
    // The comma after the number keeps type 1 from also counting types 11, 13 and 17.
    EXPECT_EQ(Count(out, ", DMI type " + std::to_string(type) + ", "), 1u) << "type " << type;
  }
  // The platform's own records make it a whole table.
  EXPECT_EQ(Count(out, ", DMI type 4, "), 2u);
  EXPECT_GE(Count(out, ", DMI type 7, "), 1u);
  EXPECT_GE(Count(out, ", DMI type 17, "), 1u);
  EXPECT_GE(Count(out, ", DMI type 22, "), 1u);
  EXPECT_EQ(Count(out, "DMI type 127"), 1u);
  // Words dmidecode prints for a string number without a string, a value outside its tables or a
  // malformed record.
  for (const char *bad : {"<BAD INDEX>", "<OUT OF SPEC>", "Invalid", "Wrong", "Unknown Type"}) {
    EXPECT_EQ(out.find(bad), std::string::npos) << bad;
  }
}

TEST_F(FwemuSmbios, TheGeneratedUuidIsTheSameInTheTableTheDumpTheFormsAndQxMudAtEveryBoot) {
  BootOnce();
  std::string uuid = MudUuid();
  EXPECT_NE(uuid, "ffffffff-ffff-ffff-ffff-ffffffffffff") << "a UUID was generated and stored";
  // Index 14 is the first digit of the third group: 8 digits, a dash, 4 digits and a dash come
  // before it.
  EXPECT_EQ(uuid[14], '4') << "version 4";
  EXPECT_NE(Dmidecode().find("\tUUID: " + uuid + "\n"), std::string::npos);
  std::string upper = uuid;
  // fwemu prints the UUID in upper case and dmidecode in lower case. The lambda takes unsigned
  // char because toupper is undefined for negative values.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  Program decoded = Fwemu("smbios" + S() + " --type 1");
  EXPECT_EQ(decoded.code, 0) << decoded.err;
  EXPECT_NE(decoded.out.find("  UUID: " + upper + "\n"), std::string::npos) << decoded.out;

  // The setup forms show the same UUID on their "Universally Unique Identifier (UUID)" line.
  auto formsLine = [&] {
    // The command runs anew on each call, so the call after the second boot reads that boot's
    // forms. Without a matching line the result is empty and the caller's search fails.
    Program forms = Fwemu("forms" + S() + " --formset Main");
    EXPECT_EQ(forms.code, 0) << forms.err;
    for (const auto &line : forms.Lines()) {
      if (line.find("Universally Unique Identifier (UUID)") != std::string::npos) {
        return line;
      }
    }
    return std::string();
  };
  EXPECT_NE(formsLine().find(upper), std::string::npos) << formsLine();

  BootOnce();
  EXPECT_EQ(MudUuid(), uuid) << "kept at the next boot";
  EXPECT_NE(Dmidecode().find("\tUUID: " + uuid + "\n"), std::string::npos);
  EXPECT_NE(formsLine().find(upper), std::string::npos);
}

TEST_F(FwemuSmbios, RecordsAreDecodedInTheOrderOfTheirHandles) {
  BootOnce();
  Program all = Fwemu("smbios" + S());
  ASSERT_EQ(all.code, 0) << all.err;
  std::vector<unsigned> handles;
  for (const auto &line : all.Lines()) {
    if (line.rfind("Handle 0x", 0) == 0) {
      // In "Handle 0x0004, ..." the six characters from index 7 are "0x0004", and stoul accepts
      // the prefix in base 16.
      handles.push_back(static_cast<unsigned>(std::stoul(line.substr(7, 6), nullptr, 16)));
    }
  }
  EXPECT_TRUE(std::is_sorted(handles.begin(), handles.end()));
  // Also guards the begin() + 6 below.
  ASSERT_GE(handles.size(), 7u);
  EXPECT_EQ(std::vector<unsigned>(handles.begin(), handles.begin() + 6),
            (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
  // 26 is the formatted length 0x1A. The ROM size byte stays at 0xFF for this 32 MB part, as the
  // real size is in the extended field.
  EXPECT_NE(all.out.find("Handle 0x0000, type 0, 26 bytes: BIOS Information\n"
                         "  Vendor: QX\n"
                         "  BIOS Version: Q78 Ver. 01.16.00\n"
                         "  BIOS Starting Address Segment: 0xF000 (61440)\n"
                         "  BIOS Release Date: 02/10/2025\n"
                         "  BIOS ROM Size: 0xFF (255)\n"),
            std::string::npos)
      << all.out;

  // The type may be given in hex, 0xb being 11. The JSON array counts from 0, so index 2 is the
  // record's string 3.
  Program oem = Fwemu("smbios" + S() + " --type 0xb --json");
  ASSERT_EQ(oem.code, 0) << oem.err;
  auto lines = oem.Lines();
  ASSERT_EQ(lines.size(), 1u);
  auto j = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(j["type"], 11);
  EXPECT_EQ(j["strings"][2], "EDK2_1");
}

TEST_F(FwemuSmbios, BadInputAndAStateWithoutATableEndWithOneLine) {
  struct Case {
    std::string args;
    int code;
    const char *err;
  };
  // Exit code 1 stands for a state that has no table yet, 2 for arguments that cannot be used. 256
  // is the first value that does not fit the one-byte type.
  const Case cases[] = {
      {"smbios" + S(), 1, "no SMBIOS table in"}, // never booted
      {"smbios" + S() + " --type 256", 2, "bad type \"256\""},
      {"smbios" + S() + " --type -1", 2, "bad type"},
      {"smbios --state " + (stateDir / "absent").string(), 2, "does not exist"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    Program r = Fwemu(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // Exactly one newline means one line of error text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

} // namespace
