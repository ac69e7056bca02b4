/*
 * Turns the outcome of each check into one PASS or FAIL line and keeps the totals. A check notes
 * its first mismatch in its own CheckRun; ReportCheck then prints that and counts it for
 * ReportSummary.
 */
#include "Checks.h"

namespace {

UINTN gPassed;
UINTN gFailed;

} // namespace

BOOLEAN CheckRun::Status(const CHAR8 *Call, EFI_STATUS Got, EFI_STATUS Want) {
  // Once failed, a run refuses later comparisons, so the first mismatch stays the one reported.
  if (HasFailed) {
    return FALSE;
  }
  if (Got == Want) {
    return TRUE;
  }
  Fail().Add(Call).Add(" returned ").Status(Got).Add(", expected ").Status(Want);
  return FALSE;
}

BOOLEAN CheckRun::Equal(const CHAR8 *What, UINT64 Got, UINT64 Want) {
  if (HasFailed) {
    return FALSE;
  }
  if (Got == Want) {
    return TRUE;
  }
  Fail().Add(What).Add(" is ").Dec(Got).Add(", expected ").Dec(Want);
  return FALSE;
}

BOOLEAN CheckRun::True(BOOLEAN Condition, const CHAR8 *What) {
  if (HasFailed) {
    return FALSE;
  }
  if (Condition) {
    return TRUE;
  }
  Fail().Add(What);
  return FALSE;
}

TestText &CheckRun::Fail() {
  // Only the first call clears the text; a later one appends to the message already there.
  if (!HasFailed) {
    HasFailed = TRUE;
    Text.Clear();
  }
  return Text;
}

void ReportCheck(TEST_ENV &Env, const CHAR8 *Group, const CHAR16 *Name, const CheckRun &Run) {
  TestText Line;
  Line.Add(Run.Failed() ? "FAIL " : "PASS ").Add(Group).Add("/").Add(Name);
  if (Run.Failed()) {
    Line.Add(": ").Add(Run.Detail());
    ++gFailed;
  } else {
    ++gPassed;
  }
  Line.PrintLine(Env.SystemTable);
}

void ReportCheck(TEST_ENV &Env, const CHAR8 *Group, const CHAR8 *Name, const CheckRun &Run) {
  TestText Wide;
  // Widened so that both overloads count and print in one place.
  Wide.Add(Name);
  ReportCheck(Env, Group, Wide.Get(), Run);
}

void RunTable(TEST_ENV &Env, const CHECK_TABLE &Table) {
  for (UINTN I = 0; I < Table.Count; ++I) {
    // A fresh run per check keeps one failure from silencing the next check.
    CheckRun Run;
    Table.Checks[I].Function(Env, Run);
    ReportCheck(Env, Table.Group, Table.Checks[I].Name, Run);
  }
}

void ReportSummary(TEST_ENV &Env) {
  TestText Line;
  Line.Dec(gPassed).Add(" passed, ").Dec(gFailed).Add(" failed");
  Line.PrintLine(Env.SystemTable);
  Line.Clear();
  Line.Add("FWTEST-END");
  Line.PrintLine(Env.SystemTable);
}
