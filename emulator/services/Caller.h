// The image whose code made a service call, for the transcript.
#pragma once

#include "emulator/Boot.h"

namespace emu {

// Adds "image": <name of the calling image> to an event's fields when firmware code of a loaded
// image is on the call stack (calls made by tests or by the platform itself name no image).
inline void AddCaller(Boot &boot, nlohmann::json &fields) {
  std::string image = boot.CallingImage();
  if (!image.empty()) {
    fields["image"] = std::move(image);
  }
}

} // namespace emu
