// Component "graphics-output": the display's EFI_GRAPHICS_OUTPUT_PROTOCOL, installed at the
// early-components phase on the console output handle (a handle of its own without a console).
//
// Modes come from the scenario, in order; the sample notebook's panel offers 1920 x 1080,
// 1024 x 768 and 800 x 600.  The display starts in mode "mode" (default 0), as the platform
// leaves it at every start: the mode is not kept across a reset.  QueryMode hands out a pool copy
// of the mode's information (the caller frees it); SetMode of an unknown mode is EFI_UNSUPPORTED
// and changes nothing.  Every SetMode is a "graphics" event {op: "set-mode", mode, width, height,
// status}.  Blt is not offered (EFI_UNSUPPORTED, recorded as {op: "blt"}).
//
// Scenario "graphics-output": {"install": "early" | "absent",
//                              "modes": [[w, h], ...] or [{"width": w, "height": h}, ...],
//                              "mode": n}
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Uefi/Protocol/GraphicsOutput.h>

#include <cstring>
#include <vector>

namespace emu::fakes {

namespace {

constexpr char kName[] = "graphics-output";

class GraphicsOutputFake : public Component {
public:
  GraphicsOutputFake() {
    protocol_.QueryMode = &QueryMode;
    protocol_.SetMode = &SetMode;
    protocol_.Blt = &Blt;
    protocol_.Mode = &mode_;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gEfiGraphicsOutputProtocolGuid, "gEfiGraphicsOutputProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    std::vector<std::pair<uint32_t, uint32_t>> modes = {{1920, 1080}, {1024, 768}, {800, 600}};
    if (section.contains("modes")) {
      const nlohmann::json &list = section.at("modes");
      if (!list.is_array()) {
        throw std::invalid_argument("graphics-output.modes: want a list of modes");
      }
      modes.clear();
      for (const nlohmann::json &m : list) {
        const std::string what = "graphics-output.modes[" + std::to_string(modes.size()) + "]";
        if (m.is_array() && m.size() == 2) {
          modes.emplace_back(static_cast<uint32_t>(scenario::Number(m[0], what)),
                             static_cast<uint32_t>(scenario::Number(m[1], what)));
        } else if (m.is_object() && m.contains("width") && m.contains("height")) {
          modes.emplace_back(static_cast<uint32_t>(scenario::Number(m.at("width"), what)),
                             static_cast<uint32_t>(scenario::Number(m.at("height"), what)));
        } else {
          throw std::invalid_argument(what + ": want [width, height]");
        }
      }
    }
    infos_.resize(modes.size());
    for (std::size_t i = 0; i < modes.size(); ++i) {
      EFI_GRAPHICS_OUTPUT_MODE_INFORMATION &info = infos_[i];
      info.Version = 0;
      info.HorizontalResolution = modes[i].first;
      info.VerticalResolution = modes[i].second;
      info.PixelFormat = PixelBlueGreenRedReserved8BitPerColor;
      info.PixelsPerScanLine = modes[i].first;
    }
    uint64_t start =
        section.contains("mode") ? scenario::Number(section.at("mode"), "graphics-output.mode") : 0;
    if (!infos_.empty() && start >= infos_.size()) {
      throw std::invalid_argument("graphics-output.mode: no such mode");
    }
    mode_.MaxMode = static_cast<UINT32>(infos_.size());
    Select(static_cast<UINT32>(start));
    if (scenario::InstallPresence(section, scenario::Presence::Early, kName) ==
        scenario::Presence::Absent) {
      return;
    }
    boot.OnPhase(Phase::EarlyComponents, [this](Boot &b) {
      // On the console output handle when there is one, as the platform's display driver does.
      b.InstallProtocol(gEfiGraphicsOutputProtocolGuid, &protocol_,
                        b.SystemTable()->ConsoleOutHandle);
    });
  }

private:
  static GraphicsOutputFake &Self() {
    return *static_cast<GraphicsOutputFake *>(Boot::Current().FindComponent(kName));
  }

  void Select(UINT32 mode) {
    if (infos_.empty()) {
      mode_.Mode = 0;
      mode_.Info = nullptr;
      mode_.SizeOfInfo = 0;
      return;
    }
    mode_.Mode = mode;
    mode_.Info = &infos_[mode];
    mode_.SizeOfInfo = sizeof(EFI_GRAPHICS_OUTPUT_MODE_INFORMATION);
    mode_.FrameBufferBase = 0;
    mode_.FrameBufferSize = 0;
  }

  static EFI_STATUS EFIAPI QueryMode(EFI_GRAPHICS_OUTPUT_PROTOCOL *This, UINT32 ModeNumber,
                                     UINTN *SizeOfInfo,
                                     EFI_GRAPHICS_OUTPUT_MODE_INFORMATION **Info) {
    GraphicsOutputFake &self = Self();
    if (This != &self.protocol_ || SizeOfInfo == nullptr || Info == nullptr ||
        ModeNumber >= self.infos_.size()) {
      return EFI_INVALID_PARAMETER;
    }
    auto *copy = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION *>(
        Boot::Current().AllocatePool(sizeof(EFI_GRAPHICS_OUTPUT_MODE_INFORMATION)));
    std::memcpy(copy, &self.infos_[ModeNumber], sizeof(*copy));
    *SizeOfInfo = sizeof(*copy);
    *Info = copy;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI SetMode(EFI_GRAPHICS_OUTPUT_PROTOCOL *This, UINT32 ModeNumber) {
    GraphicsOutputFake &self = Self();
    nlohmann::json event = {{"op", "set-mode"}, {"mode", ModeNumber}};
    EFI_STATUS status = EFI_SUCCESS;
    if (This != &self.protocol_) {
      status = EFI_INVALID_PARAMETER;
    } else if (ModeNumber >= self.infos_.size()) {
      status = EFI_UNSUPPORTED;
    } else {
      self.Select(ModeNumber);
      event["width"] = self.infos_[ModeNumber].HorizontalResolution;
      event["height"] = self.infos_[ModeNumber].VerticalResolution;
    }
    event["status"] = status == EFI_SUCCESS       ? "ok"
                      : status == EFI_UNSUPPORTED ? "unsupported"
                                                  : "invalid-parameter";
    AddCaller(Boot::Current(), event);
    Boot::Current().Log().Add("graphics", std::move(event));
    return status;
  }

  static EFI_STATUS EFIAPI Blt(EFI_GRAPHICS_OUTPUT_PROTOCOL *, EFI_GRAPHICS_OUTPUT_BLT_PIXEL *,
                               EFI_GRAPHICS_OUTPUT_BLT_OPERATION, UINTN, UINTN, UINTN, UINTN, UINTN,
                               UINTN, UINTN) {
    nlohmann::json event = {{"op", "blt"}, {"status", "unsupported"}};
    AddCaller(Boot::Current(), event);
    Boot::Current().Log().Add("graphics", std::move(event));
    return EFI_UNSUPPORTED;
  }

  std::vector<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> infos_;
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode_{};
  EFI_GRAPHICS_OUTPUT_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT("graphics-output", GraphicsOutputFake);

// The mode the display is in (for the diagnostics application's record); nullopt without the
// component or a mode list.
std::optional<std::pair<uint32_t, uint32_t>> CurrentGraphicsMode(Boot &boot) {
  auto *protocol = static_cast<EFI_GRAPHICS_OUTPUT_PROTOCOL *>(
      boot.LocateProtocol(gEfiGraphicsOutputProtocolGuid));
  if (protocol == nullptr || protocol->Mode == nullptr || protocol->Mode->Info == nullptr) {
    return std::nullopt;
  }
  return std::make_pair(protocol->Mode->Info->HorizontalResolution,
                        protocol->Mode->Info->VerticalResolution);
}

} // namespace emu::fakes
