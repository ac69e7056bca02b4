// Shared pieces of the string compiler, the form compiler and the IFR dump: source errors,
// UTF-8 decoding, byte emission, GUID text and the generated C++ source of a blob.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <Uefi/Base.h>

namespace hii {

// An error in a source file; what() is "<file>:<line>: error: <message>".
class SourceError : public std::runtime_error {
public:
  SourceError(const std::string &file, int line, const std::string &message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message), File(file),
        Line(line) {}
  std::string File;
  int Line;
};

using Bytes = std::vector<uint8_t>;

std::string ReadFile(const std::filesystem::path &path);
Bytes ReadBinary(const std::filesystem::path &path);
// Writes through a temporary file and a rename, so a failed run leaves no half-written output.
void WriteFileAtomic(const std::filesystem::path &path, const std::string &text);

// Decodes UTF-8 to code points; returns false on malformed input.
bool DecodeUtf8(const std::string &text, std::u32string &out);
std::string EncodeUtf8(const std::u16string &text);

void Put8(Bytes &b, uint8_t v);
void Put16(Bytes &b, uint16_t v);
void Put32(Bytes &b, uint32_t v);
void Put64(Bytes &b, uint64_t v);
void PutGuid(Bytes &b, const EFI_GUID &g);
uint16_t Get16(const uint8_t *p);
uint32_t Get32(const uint8_t *p);
uint64_t Get64(const uint8_t *p);
EFI_GUID GetGuid(const uint8_t *p);

// A number as the sources write it: 0x/0X hexadecimal, else decimal (leading zeros are not
// octal).  False when the text is not entirely a number or does not fit 64 bits.
bool ParseNumber(const std::string &text, uint64_t &value);

// Registry format, upper case: 4D2B0B66-3C1E-4115-B810-30EF8669EB08.
std::string GuidText(const EFI_GUID &g);

// A C++ source defining `UINT8 <symbol>[]` with the bytes, 16 to a line.
std::string BlobSource(const std::string &symbol, const Bytes &blob, const std::string &comment);

} // namespace hii
