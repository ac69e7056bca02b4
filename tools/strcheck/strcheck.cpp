// strcheck: checks a module's compiled string blob against the rules kept beside its source.
//
//   strcheck --module <Name> --rules <Module>Strings.check --ids <Module>StrDefs.h <blob.bin>
//
// Prints one line per language (the ids it carries and the rule that applies), then every
// finding; exits with 1 when there is a finding, 2 on a bad command line or unreadable input.
#include <filesystem>
#include <iostream>

#include "tools/hiicommon/StringCheck.h"
#include "tools/hiicommon/ToolMain.h"

int main(int argc, char **argv) {
  std::string module, rulesFile, idsFile, blobFile;
  if (!hii::ParseToolCommandLine(
          "strcheck", argc, argv,
          {{"--module", &module}, {"--rules", &rulesFile}, {"--ids", &idsFile}}, blobFile))
    return 2;
  if (blobFile.empty() || rulesFile.empty() || idsFile.empty()) {
    std::cerr << "usage: strcheck [--module NAME] --rules RULES --ids STRDEFS.h BLOB.bin\n";
    return 2;
  }
  if (module.empty())
    module = std::filesystem::path(blobFile).stem().string();
  hii::StringCheckReport report;
  try {
    hii::StringRules rules;
    hii::ParseStringRules(rules, rulesFile, hii::ReadFile(rulesFile));
    std::vector<hii::StringPackage> packages = hii::ReadStringPackages(hii::ReadBinary(blobFile));
    std::set<std::string> untranslated;
    if (!rules.TranslationsFolder.empty()) {
      std::filesystem::path folder =
          std::filesystem::path(rulesFile).parent_path() / rules.TranslationsFolder;
      for (const auto &p : packages) {
        if (p.Language != "en-US" && !std::filesystem::exists(folder / (p.Language + ".uni")))
          untranslated.insert(p.Language);
      }
    }
    report = hii::CheckStringPackages(packages, hii::ReadStringIdHeader(hii::ReadFile(idsFile)),
                                      rules, untranslated);
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  for (const auto &line : report.Summary)
    std::cout << module << " " << line << "\n";
  for (const auto &line : report.Findings)
    std::cout << module << " " << line << "\n";
  std::cout << module << ": " << report.Findings.size()
            << (report.Findings.size() == 1 ? " finding\n" : " findings\n");
  return report.Findings.empty() ? 0 : 1;
}
