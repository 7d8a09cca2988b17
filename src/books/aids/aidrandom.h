// The one pseudo-random generator of the writing aids (tips, quotations, writing prompts and the name
// generator): seeded from the clock at its first use, so two draws in a run differ and two runs differ.
// Tests seed it to make the draws repeatable.
#pragma once

#include <random>

std::mt19937& qmWritingAidRandom();
// The next pseudo-random number (never negative).
unsigned long qmWritingAidRandomNumber();
// A list pick: the next number modulo the count; 0 for an empty list.
size_t qmWritingAidRandomIndex(size_t count);
// Restarts the generator from the seed (tests).
void qmSeedWritingAidRandom(unsigned int seed);
