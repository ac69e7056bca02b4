/*
 * Checks UEFI status macros and integer width.
 */
#include <Uefi/SystemTable.h>
#include <gtest/gtest.h>

TEST(Smoke, StatusCodesCarryTheErrorBit) {
  EXPECT_TRUE(EFI_ERROR(EFI_NOT_FOUND));
  // Warnings are nonzero but leave the top bit clear.
  EXPECT_FALSE(EFI_ERROR(EFI_WARN_STALE_DATA));
  EXPECT_EQ(sizeof(UINTN), sizeof(void *));
}
