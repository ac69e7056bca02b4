/*
 * Gives each test its own temporary directory and drives at most one boot on it at a time.
 * StartBoot and the destructor both finish a boot that is still held, so its remaining phases run
 * before it is replaced or dropped. The directory is removed last.
 */
#include "tests/emulator/BootFixture.h"

#include <cstdlib>

namespace emu::test {

BootFixture::BootFixture() {
  char tmpl[] = "/tmp/fwemu-test-XXXXXX";
  // mkdtemp fills in the X's in place, so the template has to be a writable array.
  if (!::mkdtemp(tmpl))
    throw std::runtime_error("mkdtemp failed");
  stateDir = tmpl;
}

BootFixture::~BootFixture() {
  if (boot_)
    FinishBoot();
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(stateDir, ec);
}

BootOptions BootFixture::Options(std::vector<std::string> modules,
                                 std::vector<std::string> components) const {
  BootOptions o;
  o.stateDir = stateDir;
  o.modules = std::move(modules);
  o.noModules = o.modules.empty();
  o.components = std::move(components);
  o.noComponents = o.components.empty();
  o.runPei = false;
  o.answers = answers;
  return o;
}

Boot &BootFixture::StartBoot(BootOptions options) {
  if (boot_)
    FinishBoot();
  if (!options.answers)
    options.answers = answers;
  boot_ = std::make_unique<Boot>(std::move(options));
  boot_->RunUntil(Phase::CoreServices);
  return *boot_;
}

Transcript BootFixture::FinishBoot() {
  boot_->Run();
  Transcript t = boot_->Log();
  boot_.reset();
  if (checkPool)
    ExpectCleanPool(t);
  // Turning the check off lasts for one boot.
  checkPool = true;
  return t;
}

void BootFixture::ExpectCleanPool(const Transcript &t) {
  for (auto &e : t.Events()) {
    if (e.event == "pool-error" || (e.event == "leak" && !e.fields.contains("expected")))
      ADD_FAILURE() << "pool: " << Transcript::ToHuman(e);
    if (e.event == "error")
      ADD_FAILURE() << "emulator: " << Transcript::ToHuman(e);
  }
}

std::filesystem::path BootFixture::FixtureImage(const std::string &name) {
  return FixtureImageDir() / (name + ".so");
}

} // namespace emu::test
