/*
 * Computes SHA-1 digests, in one call or piece by piece. A context is initialised, fed by any
 * number of updates and then finished; the bit count in it also tells how full the block buffer
 * is. Finishing clears the context, so it must be initialised again before reuse.
 */
#include "ebook/writer/sha1.h"

#include <cstring>

namespace
{
inline uint32_t Sha1Rotate(uint32_t value, int bits)
{
    // bits must lie between 1 and 31, since a shift by 32 is undefined; the callers use 1, 5 and
    // 30.
    return (value << bits) | (value >> (32 - bits));
}
} // namespace

void ebSha1Init(ebSha1Context* context)
{
    context->state[0] = 0x67452301u;
    context->state[1] = 0xEFCDAB89u;
    context->state[2] = 0x98BADCFEu;
    context->state[3] = 0x10325476u;
    context->state[4] = 0xC3D2E1F0u;
    context->bitCount = 0;
    std::memset(context->buffer, 0, sizeof context->buffer);
}

void ebSha1Transform(uint32_t state[5], const unsigned char buffer[64])
{
    uint32_t w[80];
    // Words are assembled byte by byte, high byte first, so the result does not depend on the
    // machine's byte order.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(buffer[4 * i]) << 24) | (uint32_t(buffer[4 * i + 1]) << 16) |
               (uint32_t(buffer[4 * i + 2]) << 8) | uint32_t(buffer[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = Sha1Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t next = Sha1Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Sha1Rotate(b, 30);
        b = a;
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

void ebSha1Update(ebSha1Context* context, const unsigned char* data, size_t length)
{
    // After 70 bytes the count is 560 bits, so 6 bytes wait in the buffer.
    size_t used = size_t((context->bitCount / 8) % 64);
    context->bitCount += uint64_t(length) * 8;
    size_t i = 0;
    // With 60 bytes waiting and 100 new ones, 4 complete the buffer, 64 are hashed straight from
    // data and 32 are kept for later.
    if (used + length >= 64)
    {
        i = 64 - used;
        std::memcpy(context->buffer + used, data, i);
        ebSha1Transform(context->state, context->buffer);
        for (; i + 63 < length; i += 64)
            ebSha1Transform(context->state, data + i);
        used = 0;
    }
    if (length > i)
        std::memcpy(context->buffer + used, data + i, length - i);
}

void ebSha1Final(unsigned char digest[20], ebSha1Context* context)
{
    unsigned char count[8];
    // The length is saved before padding, because the padding updates raise bitCount too.
    for (int i = 0; i < 8; ++i)
        count[i] = static_cast<unsigned char>(context->bitCount >> (56 - 8 * i));
    const unsigned char one = 0x80;
    const unsigned char zero = 0;
    ebSha1Update(context, &one, 1);
    // Padding stops 8 bytes before a block's end, so the length completes the block and triggers
    // the last transform. A 60-byte message gets 0x80, 59 zeros and the length, 128 bytes in all.
    while ((context->bitCount / 8) % 64 != 56)
        ebSha1Update(context, &zero, 1);
    ebSha1Update(context, count, 8);
    for (int i = 0; i < 20; ++i)
        digest[i] = static_cast<unsigned char>(context->state[i / 4] >> (24 - 8 * (i % 4)));
    std::memset(context, 0, sizeof *context);
}

void ebSha1Digest(unsigned char* digest, const unsigned char* data, size_t length)
{
    ebSha1Context context;
    ebSha1Init(&context);
    ebSha1Update(&context, data, length);
    ebSha1Final(digest, &context);
    // The digest is followed by a zero byte, so the caller must provide 21 bytes, not 20.
    digest[20] = 0;
}
