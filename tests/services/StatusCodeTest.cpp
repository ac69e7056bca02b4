// The status-code runtime protocol records each report with its extended data.
#include "ServiceBoot.h"

#include <Uefi/Protocol/StatusCode.h>

#include <cstring>

using namespace servicetest;

namespace {

TEST(StatusCode, ReportIsRecordedWithItsExtendedData) {
  auto boot = Start({"status-code"});
  auto *sc = Locate<EFI_STATUS_CODE_PROTOCOL>(*boot, gEfiStatusCodeRuntimeProtocolGuid);
  ASSERT_NE(sc, nullptr);

  struct {
    EFI_STATUS_CODE_DATA header;
    uint8_t data[3];
  } report{};
  report.header.HeaderSize = sizeof(EFI_STATUS_CODE_DATA);
  report.header.Size = 3;
  report.header.Type = gEfiStatusCodeSpecificDataGuid;
  std::memcpy(report.data, "\x01\x02\xFF", 3);
  EFI_GUID caller = {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 6, 6, 7, 7}};
  EXPECT_EQ(sc->ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, EFI_SOFTWARE | 0x1234, 0,
                                 &caller, &report.header),
            EFI_SUCCESS);
  EXPECT_EQ(sc->ReportStatusCode(EFI_PROGRESS_CODE, 5, 1, nullptr, nullptr), EFI_SUCCESS);

  auto events = boot->Log().Of("status-code");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].fields["type"], EFI_ERROR_CODE | EFI_ERROR_MAJOR);
  EXPECT_EQ(events[0].fields["value"], EFI_SOFTWARE | 0x1234);
  EXPECT_EQ(events[0].fields["caller"], emu::GuidToString(caller));
  EXPECT_EQ(events[0].fields["data-type"], emu::GuidToString(gEfiStatusCodeSpecificDataGuid));
  EXPECT_EQ(events[0].fields["data"], "0102ff");
  EXPECT_TRUE(events[1].fields["data"].is_null());
  EXPECT_EQ(events[1].fields["instance"], 1);
}

} // namespace
