// Component "status-code": the status-code runtime protocol.  Every report becomes a
// "status-code" event with its type, value, instance, caller and the extended data (the Size
// bytes after the data header, and the header's Type GUID).
#include "emulator/Boot.h"
#include "emulator/services/Caller.h"

#include <Uefi/Protocol/StatusCode.h>

namespace emu {

namespace {

class StatusCodeService : public Component {
public:
  const char *Name() const override { return "status-code"; }
  void Attach(Boot &boot) override {
    boot.InstallProtocol(gEfiStatusCodeRuntimeProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI Report(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value,
                                  UINT32 instance, CONST EFI_GUID *callerId,
                                  EFI_STATUS_CODE_DATA *data) {
    nlohmann::json fields = {{"type", type}, {"value", value}, {"instance", instance}};
    fields["caller"] = callerId != nullptr ? nlohmann::json(GuidToString(*callerId)) : nullptr;
    if (data != nullptr) {
      const auto *bytes = reinterpret_cast<const uint8_t *>(data) + data->HeaderSize;
      fields["data-type"] = GuidToString(data->Type);
      fields["data"] = ToHex(bytes, data->Size);
    } else {
      fields["data"] = nullptr;
    }
    AddCaller(Boot::Current(), fields);
    Boot::Current().Log().Add("status-code", std::move(fields));
    return EFI_SUCCESS;
  }

  EFI_STATUS_CODE_PROTOCOL protocol_{Report};
};

} // namespace

EMU_REGISTER_COMPONENT("status-code", StatusCodeService);

} // namespace emu
