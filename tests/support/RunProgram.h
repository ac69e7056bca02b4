// Runs one of our programs (fwemu, fwemu-pei, ifrdump) the way a person would, from a shell
// command line, and keeps what it printed on stdout and on stderr apart, with its exit code.
// Header-only, so that the 32-bit suites use it as well.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fwtest {

struct ProgramRun {
  int code = -1; // the exit code; -1 when the program did not exit normally
  std::string out, err;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
};

// commandLine is given to the shell as it stands; stderr goes to a temporary file of its own.
inline ProgramRun RunProgram(const std::string &commandLine) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() /
      ("fwtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".err");
  ProgramRun run;
  FILE *pipe = ::popen((commandLine + " 2>" + errFile.string()).c_str(), "r");
  if (pipe == nullptr)
    return run;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
    run.out.append(buf.data(), n);
  const int status = ::pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  std::filesystem::remove(errFile);
  return run;
}

} // namespace fwtest
