// Every tool on the largest books the format allows, each run under a
// memory limit and a time limit: the full-sized shape at 32,767 paragraphs,
// every table at its limit, and a book of 32,767 restart points. Each run's
// time and peak memory are printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/generator/large_book.h"
#include "tests/scale/limited_run.h"
#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr std::int64_t kMiB = 1 << 20;
// What each run may take: its peak memory is checked against the budget
// (the sanitizers' own bookkeeping about doubles it); the limit stops a run
// that grows without bound, the time limit one that hangs.
constexpr std::int64_t kMemoryBudget = (kAddressSanitizer ? 3072 : 1024) * kMiB;
constexpr RunLimits kLimits{4096 * kMiB, kAddressSanitizer ? 900.0 : 120.0};

struct ScaleBook {
  const char* name;
  gen::LargeBookShape shape;
};

struct ToolRun {
  const char* name;
  std::vector<std::string> argv;
  std::string input;                                   // a file for standard input, or none
  std::function<void(const LimitedRun&)> check;        // what it must have printed
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The runner's session: the intro, the story's first page and a choice,
// the character page, the restart page, and back.
constexpr const char* kSession = "timer\ntimer\npress Next\nclick id 5000\npress Info\npress Rtrn\nmenu Restart\n";

class EveryTool : public ::testing::TestWithParam<ScaleBook> {};

TEST_P(EveryTool, FinishesWithinItsLimits) {
  ScratchDirectory dir;
  gen::LargeBook book;
  std::string problem;
  ASSERT_TRUE(gen::WriteLargeBook(GetParam().shape, dir.path(), "large.book", book, problem)) << problem;
  const std::string source = dir.path() + "/large.book";
  const std::string last = std::to_string(book.shape.paragraphs);
  dir.write("session.actions", kSession);

  const std::vector<ToolRun> runs = {
      {"bookc",
       {QV_BOOKC_PROGRAM, source, "-o", dir.path() + "/tables.cpp", "--rc", dir.path() + "/resources.rc", "--print", last},
       "",
       [&](const LimitedRun&) {
         EXPECT_TRUE(Has(dir.read("tables.cpp"), "const Book& CarriedBook()"));
         EXPECT_TRUE(Has(dir.read("resources.rc"), "SOUND" + std::to_string(book.shape.sounds - 1) + " WAVE"));
       }},
      {"booklint", {QV_BOOKLINT_PROGRAM, source}, "",
       [](const LimitedRun& r) { EXPECT_FALSE(Has(r.output, ": error: ")) << r.output.substr(0, 2000); }},
      {"bookmap", {QV_BOOKMAP_PROGRAM, "--dot-only", source, "-o", dir.path() + "/map"}, "",
       [&](const LimitedRun&) { EXPECT_TRUE(Has(dir.read("map.dot"), "p" + last + " [")); }},
      {"bookplay", {QV_BOOKPLAY_PROGRAM, "-n", "48", "-j", "3", source}, "",
       [](const LimitedRun& r) {
         EXPECT_TRUE(Has(r.output, "48 playthroughs of ")) << r.output.substr(0, 2000);
         EXPECT_TRUE(Has(r.output, "arrivals by paragraph")) << r.output.substr(0, 2000);
       }},
      {"reader-runner", {QV_READER_RUNNER_PROGRAM, "--book", source, "--dir", dir.path()}, dir.path() + "/session.actions",
       [](const LimitedRun& r) {
         EXPECT_TRUE(Has(r.output, "picture 1703 at ")) << "the presenter picture, found in the bitmap table";
         EXPECT_TRUE(Has(r.output, "reader: paragraph 3, side trip")) << r.output.substr(0, 2000);
         EXPECT_TRUE(Has(r.output, "exit code 0")) << r.output.substr(0, 2000);
       }},
  };
  for (const ToolRun& run : runs) {
    SCOPED_TRACE(run.name);
    LimitedRun r = RunWithLimits(run.argv, kLimits, run.input);
    std::printf("%s on %s: %.2f s, %.0f MiB at most\n", run.name, GetParam().name, r.seconds,
                static_cast<double>(r.peakKilobytes) / 1024.0);
    EXPECT_FALSE(r.timedOut) << "stopped at " << kLimits.seconds << " s";
    EXPECT_EQ(r.exitCode, 0) << r.output.substr(0, 2000);
    EXPECT_LE(r.peakKilobytes * 1024, kMemoryBudget);
    run.check(r);
  }
}

gen::LargeBookShape Shape(std::int32_t paragraphs, std::int32_t variables = -1, std::int32_t restartPoints = -1,
                          std::int32_t pictures = -1, std::int32_t sounds = -1) {
  gen::LargeBookShape s;
  s.paragraphs = paragraphs;
  s.variables = variables;
  s.restartPoints = restartPoints;
  s.pictures = pictures;
  s.sounds = sounds;
  return s;
}

// With 32,767 variables the restart snapshots leave room for 128 restart
// points; 32,767 of them need few variables, and few paragraphs to hold them.
INSTANTIATE_TEST_SUITE_P(
    Books, EveryTool,
    ::testing::Values(ScaleBook{"FullSized32767", Shape(32767)},
                      ScaleBook{"EveryTableAtItsLimit", Shape(32767, 32767, 128, 32767, 32767)},
                      ScaleBook{"RestartPointsAtTheirLimit", Shape(2000, 128, 32767)}),
    CaseName());

}  // namespace
}  // namespace qv::test
