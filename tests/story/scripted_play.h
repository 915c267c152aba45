// Scripted runs of the carried book through the real reader on the headless
// backend, and what each run showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

// The paragraph of every screen, the sounds started, the runner's
// complaints, the character page's first value (Vigour) each time the page
// was shown, and every character page in full: each held variable's caption
// with the value shown after it.
struct Played {
  std::vector<int> paragraphs;
  std::vector<std::string> sounds;
  std::vector<std::string> errors;
  std::vector<std::string> firstItemValues;
  std::vector<std::map<std::string, std::string>> characterPages;
};

// Plays the actions after the intro (two timer ticks and Next), with the
// dice seeded from the tick count `seed`, on a 1280 x 1024 screen.
Played Play(std::uint32_t seed, const std::vector<std::string>& actions);

bool Contains(const std::vector<std::string>& list, const std::string& item);

// The value shown after a caption on a character page, "" for a caption with
// no value (the character line, a held flag), "(not held)" when absent.
std::string Value(const std::map<std::string, std::string>& page, const std::string& name);

// Each caption shows its value on the page (as Value gives it).
void ExpectValues(const std::map<std::string, std::string>& page,
                  std::initializer_list<std::pair<const char*, const char*>> expected);

// Whether the run showed the paragraph at any point.
bool Visited(const Played& played, int paragraph);

std::vector<std::string> Then(std::vector<std::string> path, const std::vector<std::string>& more);

// A scripted path into one of the book's endings. Each act instantiates the
// suite CarriedBookEnding with its own cases; the test itself (in
// carried_book_test.cpp) plays the path, presses the ending's restart button
// and checks that the ending was the page before the restart page and that
// its sound was played.
struct EndingCase {
  const char* name;
  std::uint32_t seed;  // a tick count; dice follow from it
  std::vector<std::string> actions;
  int ending;
  const char* sound;
};

void PrintTo(const EndingCase& c, std::ostream* os);

class CarriedBookEnding : public ::testing::TestWithParam<EndingCase> {};

}  // namespace qv::test
