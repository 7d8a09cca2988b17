// Feeds bytes as a server's reply to the download GET, through the same reader the socket uses, handed out
// in receives whose sizes the first byte chooses: the head must be refused or give a status and a length,
// and the body must never run past the length it announced.
#include "fuzzsupport.h"
#include "updates/httpget.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t piece = 1 + data[0] % 64;
    const uint8_t* at = data + 1;
    const uint8_t* const end = data + size;
    // Every other receive finds nothing yet, as a server that sends slowly would.
    bool nothingYet = false;
    qmHttpReply reply(
        [&](char* buffer, size_t room, int) -> long {
            nothingYet = !nothingYet;
            if (nothingYet && (data[0] & 0x80))
                return qmHttpReply::kNothingYet;
            const size_t n = std::min({room, piece, size_t(end - at)});
            std::copy(at, at + n, buffer);
            at += n;
            return long(n);
        },
        1000);
    if (!reply.ReadHead())
        return 0;
    if (reply.GetStatus() < 0 || reply.GetStatus() > 999)
        abort();
    long long body = 0;
    char block[2048];
    for (size_t calls = 0; !reply.IsEnd() && !reply.HasFailed(); ++calls)
    {
        if (calls > 2 * size + 16)
            abort(); // a reader that never ends
        body += static_cast<long long>(reply.Read(block, sizeof block));
    }
    if (reply.GetLength() >= 0 && body > reply.GetLength())
        abort();
    return 0;
}

void qmFuzzMakeSeeds(qmFuzzSeeds& seeds)
{
    seeds.emplace_back("length", std::string("\x10") + "HTTP/1.0 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
    seeds.emplace_back("closed-body", std::string("\x83") + "HTTP/1.1 200 OK\r\nServer: x\r\n\r\nall of the rest is the body");
    seeds.emplace_back("not-found", std::string("\x01") + "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!");
    seeds.emplace_back("chunked", std::string("\x05") + "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    seeds.emplace_back("short", std::string("\x20") + "HTTP/1.0 200 OK\r\nContent-Length: 99\r\n\r\nonly a little");
    seeds.emplace_back("huge-length", std::string("\x3f") + "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nx");
}
