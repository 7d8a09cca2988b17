// What the book benchmarks share: the best wall time of a few runs, and an entry's text of about 150 words.
#pragma once

#include <wx/string.h>

#include <algorithm>
#include <chrono>
#include <functional>

inline double qmBookBenchBest(int runs, const std::function<void()>& work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

inline wxString qmBookBenchText(int seed)
{
    static const char* const words[] = {"rain", "morning", "letter", "garden", "quiet", "river", "notes", "window"};
    wxString text;
    for (int i = 0; i < 150; ++i)
        text << words[(seed * 7 + i * 13) % 8] << ' ';
    return text;
}
