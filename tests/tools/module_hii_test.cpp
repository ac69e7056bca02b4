// The module helpers: the blobs compiled into a firmware library by fw_module_strings and
// fw_module_forms are the tools' output, and the generated headers carry the ids.
#include <gtest/gtest.h>

#include "SamplePackagesStrDefs.h"
#include "SampleVfr.h"
#include "ToolTestSupport.h"
#include "tools/hiicommon/UniSource.h"
#include "tools/hiicommon/VfrCompiler.h"

using namespace tooltest;

namespace {

TEST(ModuleHelpers, GeneratedSourcesHoldTheBlobsAndIds) {
  static_assert(STR_TITLE == 4 && STRING_TOKEN(STR_YES) == 2 && STR_LANGUAGE_NAME == 1);
  static_assert(VARSTORE_ID_Flags == 14 && VARSTORE_SIZE_Flags == 6 && FORM_ID_Main == 1);
  hii::UniModule m = hii::ParseUni("Sample.uni", hii::ReadFile(Data("Sample.uni")));
  hii::Bytes strings = hii::BuildStringBlob(m);
  ASSERT_EQ(hii::Get32(SamplePackagesStrings), strings.size());
  EXPECT_TRUE(std::equal(strings.begin(), strings.end(), SamplePackagesStrings));
  hii::Bytes forms =
      hii::CompileVfr(Data("Sample.vfr"), hii::ReadFile(Data("Sample.vfr")), m.Ids, "SampleBin")
          .Blob;
  ASSERT_EQ(hii::Get32(SampleBin), forms.size());
  EXPECT_TRUE(std::equal(forms.begin(), forms.end(), SampleBin));
}

} // namespace
