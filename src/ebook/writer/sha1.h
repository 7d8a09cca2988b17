// SHA-1 (FIPS 180-1), as the font obfuscation of EPUB packages derives its key: the digest of the
// package's unique identifier.
#pragma once

#include <cstddef>
#include <cstdint>

struct ebSha1Context
{
    uint32_t state[5];
    uint64_t bitCount;
    unsigned char buffer[64];
};

// The five standard start words, nothing counted yet.
void ebSha1Init(ebSha1Context* context);
// Adds the bytes, processing each complete 64-byte block.
void ebSha1Update(ebSha1Context* context, const unsigned char* data, size_t length);
// Pads with the bit count and gives the 20 digest bytes; the context is wiped.
void ebSha1Final(unsigned char digest[20], ebSha1Context* context);
// Processes one 64-byte block into the state.
void ebSha1Transform(uint32_t state[5], const unsigned char buffer[64]);
// The digest of the bytes followed by a zero byte: the buffer must hold at least 21 bytes.
void ebSha1Digest(unsigned char* digest, const unsigned char* data, size_t length);
