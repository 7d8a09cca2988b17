/*
 * Keeps one Mersenne Twister in a function-local static, so raw numbers, list picks and reseeding
 * all act on the same sequence.
 */
#include "books/aids/aidrandom.h"

#include <chrono>

namespace
{
std::mt19937& WritingAidGenerator()
{
    static std::mt19937 generator(
        static_cast<unsigned int>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}
} // namespace

std::mt19937& qmWritingAidRandom()
{
    return WritingAidGenerator();
}

unsigned long qmWritingAidRandomNumber()
{
    return static_cast<unsigned long>(WritingAidGenerator()());
}

size_t qmWritingAidRandomIndex(size_t count)
{
    // Number 27 with a count of 10 picks index 7; the zero test avoids a modulo by zero.
    return count == 0 ? 0 : size_t(qmWritingAidRandomNumber() % count);
}

void qmSeedWritingAidRandom(unsigned int seed)
{
    WritingAidGenerator().seed(seed);
}
