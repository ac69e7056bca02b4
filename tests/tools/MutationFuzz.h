// A small, deterministic mutation fuzzer for parsers, run inside ordinary tests (under ASan and
// UBSan a crash, overflow or leak fails the test).  Reusable: give it seed inputs, a few
// dictionary words of the input language, a fixed seed and a bound; it calls the target with
// each mutated input.  The target catches the parser's own error type; anything else escapes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

struct Options {
  uint64_t Seed = 1;
  unsigned Iterations = 2000; // upper bound
  double Seconds = 2.0;       // and a time bound, whichever comes first
  unsigned MaxMutations = 4;  // per input
};

inline std::string Mutate(std::string s, const std::vector<std::string> &dict,
                          const std::vector<std::string> &seeds, std::mt19937_64 &rng,
                          unsigned maxMutations) {
  auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  unsigned count = 1 + static_cast<unsigned>(rng() % maxMutations);
  for (unsigned m = 0; m < count; ++m) {
    switch (rng() % 8) {
    case 0: // flip a bit
      if (!s.empty())
        s[pick(s.size())] ^= static_cast<char>(1u << (rng() % 8));
      break;
    case 1: // random byte
      if (!s.empty())
        s[pick(s.size())] = static_cast<char>(rng());
      break;
    case 2: // insert a random byte
      s.insert(s.begin() + static_cast<long>(pick(s.size() + 1)), static_cast<char>(rng()));
      break;
    case 3: { // delete a range
      if (s.empty())
        break;
      size_t at = pick(s.size());
      s.erase(at, 1 + pick(std::min<size_t>(32, s.size() - at)));
      break;
    }
    case 4: { // duplicate a range
      if (s.empty())
        break;
      size_t at = pick(s.size());
      size_t n = 1 + pick(std::min<size_t>(64, s.size() - at));
      s.insert(pick(s.size() + 1), s.substr(at, n));
      break;
    }
    case 5: // insert a dictionary word
      if (!dict.empty())
        s.insert(pick(s.size() + 1), dict[pick(dict.size())]);
      break;
    case 6: { // splice with another seed
      if (seeds.empty())
        break;
      const std::string &o = seeds[pick(seeds.size())];
      size_t cut = pick(s.size() + 1), from = pick(o.size() + 1);
      s = s.substr(0, cut) + o.substr(from);
      break;
    }
    default: // truncate
      s.resize(pick(s.size() + 1));
      break;
    }
  }
  return s;
}

// Returns the number of inputs run.
inline unsigned Run(const std::vector<std::string> &seeds, const std::vector<std::string> &dict,
                    const Options &opt, const std::function<void(const std::string &)> &target) {
  std::mt19937_64 rng(opt.Seed);
  auto start = std::chrono::steady_clock::now();
  unsigned i = 0;
  for (const auto &s : seeds)
    target(s);
  for (; i < opt.Iterations; ++i) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
        opt.Seconds) {
      break;
    }
    const std::string &base = seeds[static_cast<size_t>(rng() % seeds.size())];
    target(Mutate(base, dict, seeds, rng, opt.MaxMutations));
  }
  return i;
}

} // namespace fuzz
