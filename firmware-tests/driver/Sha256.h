// SHA-256 (FIPS 180-4), freestanding: the digest behind the test driver's ComputeDigest, the
// same algorithm the emulator's platform utility uses.
#pragma once

#include <Uefi/Base.h>

#define SHA256_DIGEST_SIZE 32

void Sha256(const VOID *Data, UINTN Size, UINT8 Digest[SHA256_DIGEST_SIZE]);
