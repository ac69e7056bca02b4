// Helpers shared by the HII tool tests.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

#include "tools/hiicommon/HiiCommon.h"

namespace tooltest {

inline std::string Data(const std::string &name) {
  return std::string(HII_TEST_DATA) + "/" + name;
}

// A scratch directory per test program run.
inline std::filesystem::path Scratch() {
  static std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("hii-tools-test-" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline std::string WriteScratch(const std::string &name, const std::string &text) {
  auto p = Scratch() / name;
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

struct RunResult {
  int Exit = 0;
  std::string Err;
};

// Runs a tool with its arguments; stderr is captured.
inline RunResult RunTool(const std::string &exe, const std::string &args) {
  auto err = Scratch() / "stderr.txt";
  std::string cmd = exe + " " + args + " 2>" + err.string() + " >/dev/null";
  int rc = std::system(cmd.c_str());
  RunResult r;
  r.Exit = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128;
  r.Err = hii::ReadFile(err);
  return r;
}

} // namespace tooltest
