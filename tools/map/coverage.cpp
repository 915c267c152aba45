/*
 * Writes and reads the line-based coverage file, and hashes a book source so that counts can be
 * matched to the text they were played on. The reader insists on the magic word and version before
 * it takes records, which may then come in any order, and it requires a playthroughs line. It
 * fills the caller's Coverage as it goes, so the contents are complete only when it returns true.
 */
#include "tools/map/coverage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qv::map {
namespace {

constexpr const char* kMagic = "bookplay-coverage";
constexpr int kVersion = 1;
constexpr std::int64_t kHighestParagraph = 32767;
constexpr std::size_t kLongestLine = 4096;

// Digits only, so signs and spaces are refused; 19 digits is the length of INT64_MAX. out is
// written before the range test, so it means nothing when the result is false.
bool Whole(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& out) {
  if (text.empty() || text.size() > 19) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::strtoll(text.c_str(), nullptr, 10);
  return out >= low && out <= high;
}

}  // namespace

std::uint64_t SourceHash(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed, and the hash
    // would differ between platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

void WriteCoverage(std::ostream& out, const Coverage& c) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(c.sourceHash));
  out << kMagic << " " << kVersion << "\n"
      << "# arrivals PARAGRAPH COUNT: how often a playthrough came to the paragraph's page\n"
      << "source " << c.source << "\n"
      << "source-hash " << hash << "\n"
      << "playthroughs " << c.playthroughs << "\n";
  for (std::size_t p = 1; p < c.arrivals.size(); ++p)
    if (c.arrivals[p] > 0) out << "arrivals " << p << " " << c.arrivals[p] << "\n";
}

bool ReadCoverage(std::istream& in, Coverage& c, std::string& problem) {
  c = Coverage{};
  std::string line;
  bool headed = false, counted = false;
  // A count of 0 is valid in the file, so a zero in arrivals cannot show whether a paragraph was
  // already given. This list grows in step with arrivals.
  std::vector<char> given;  // by paragraph: an arrivals line was read
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& why) {
      problem = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (line.size() > kLongestLine) return fail("longer than " + std::to_string(kLongestLine) + " characters");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t space = line.find(' ');
    std::string name = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (!headed) {
      if (name != kMagic) return fail("not a coverage file (bookplay --coverage writes one)");
      if (rest != std::to_string(kVersion)) return fail("coverage version " + rest + " is not " + std::to_string(kVersion));
      headed = true;
      continue;
    }
    std::istringstream fields(rest);
    std::string a, b, extra;
    if (name == "source") {
      c.source = rest;
    } else if (name == "source-hash") {
      fields >> a;
      char* end = nullptr;
      c.sourceHash = std::strtoull(a.c_str(), &end, 16);
      if (a.empty() || a.size() > 16 || *end != '\0') return fail("the source hash is not 16 hexadecimal digits");
    } else if (name == "playthroughs") {
      fields >> a >> extra;
      if (!Whole(a, 0, INT64_MAX, c.playthroughs) || !extra.empty()) return fail("playthroughs takes a count");
      counted = true;
    } else if (name == "arrivals") {
      std::int64_t paragraph = 0, count = 0;
      fields >> a >> b >> extra;
      if (!Whole(a, 1, kHighestParagraph, paragraph) || !Whole(b, 0, INT64_MAX, count) || !extra.empty())
        return fail("arrivals takes a paragraph number (1 to 32767) and a count");
      auto p = static_cast<std::size_t>(paragraph);
      // The highest paragraph named so far sets the size; Coverage::at answers 0 beyond it.
      if (c.arrivals.size() <= p) {
        c.arrivals.resize(p + 1, 0);
        given.resize(p + 1, 0);
      }
      if (given[p]) return fail("paragraph " + a + " is given twice");
      given[p] = 1;
      c.arrivals[p] = count;
    }
  }
  if (!headed) {
    problem = "empty: not a coverage file";
    return false;
  }
  if (!counted) {
    problem = "no playthroughs line";
    return false;
  }
  return true;
}

}  // namespace qv::map
