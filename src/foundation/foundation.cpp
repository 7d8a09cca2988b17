// Placeholder until the first foundation sources land.
