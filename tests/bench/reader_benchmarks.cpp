// Benchmarks of the reader's core on the carried book: paragraph assembly,
// scanning, layout and paint, a page change, a scroll step, and compiling
// the book. Figures and how to run them: docs/robustness.md.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "book/assembly.h"
#include "book/data/carried_book.h"
#include "page/page.h"
#include "platform/headless/headless_platform.h"
#include "script/scanner.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/reader.h"
#include "shell/rebuild.h"
#include "tests/support/fixed_platform.h"
#include "tools/bookc/bookc.h"

namespace qv {
namespace {

// The reader started on a platform, the intro skipped.
template <typename P>
struct Started {
  template <typename... Args>
  explicit Started(Args&&... args)
      : platform(CarriedBook(), std::forward<Args>(args)...), reader(CarriedBook(), platform), window(reader) {
    reader.soundSwitch = 1;
    reader.nav.builtInPage = 0;
    OpenMainWindow(reader, window);
  }
  void goTo(std::int16_t paragraph) { GoToParagraph(reader, paragraph, NavigationMode::MainStory); }
  P platform;
  Reader reader;
  MainWindow window;
};

HeadlessOptions Quiet() {
  HeadlessOptions o;
  o.record = false;
  return o;
}

std::int64_t Paragraphs() { return CarriedBook().paragraphCount; }

// Reported as the time per paragraph as well as per pass over the book.
void PerParagraph(benchmark::State& state) {
  state.counters["paragraph"] = benchmark::Counter(static_cast<double>(Paragraphs()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void AssembleEveryParagraph(benchmark::State& state) {
  TextBuffer buffer;
  for (auto _ : state)
    for (std::int16_t p = 1; p <= Paragraphs(); ++p) {
      AssembleText(CarriedBook(), p, buffer);
      benchmark::DoNotOptimize(buffer.text[0]);
    }
  PerParagraph(state);
}
BENCHMARK(AssembleEveryParagraph);

// Assembly and scanning into the page item list, with no layout.
void ScanEveryParagraph(benchmark::State& state) {
  Started<test::FixedPlatform> run;
  Reader& r = run.reader;
  for (auto _ : state)
    for (std::int16_t p = 1; p <= Paragraphs(); ++p) {
      ClearPage(r);
      r.nav.current = p;
      BuildPageContent(r);
      benchmark::DoNotOptimize(r.page.itemCount);
    }
  PerParagraph(state);
}
BENCHMARK(ScanEveryParagraph);

// A whole page change, move to paint, on the stub platform: the core's own cost.
void PageChangeEveryParagraphCore(benchmark::State& state) {
  Started<test::FixedPlatform> run;
  for (auto _ : state)
    for (std::int16_t p = 1; p <= Paragraphs(); ++p) run.goTo(p);
  PerParagraph(state);
}
BENCHMARK(PageChangeEveryParagraphCore);

// The same on the headless backend, as the runner and playthroughs use it.
void PageChangeEveryParagraphHeadless(benchmark::State& state) {
  HeadlessOptions options = Quiet();
  options.record = state.range(0) != 0;
  Started<HeadlessPlatform> run(options);
  for (auto _ : state) {
    for (std::int16_t p = 1; p <= Paragraphs(); ++p) run.goTo(p);
    run.platform.clearLog();
  }
  PerParagraph(state);
}
BENCHMARK(PageChangeEveryParagraphHeadless)->ArgName("record")->Arg(0)->Arg(1);

// The carried book's tallest page.
std::int16_t LongestPage() {
  Started<test::FixedPlatform> run;
  std::int16_t longest = 2;
  std::int32_t height = 0;
  for (std::int16_t p = 1; p <= Paragraphs(); ++p) {
    run.goTo(p);
    if (run.reader.view.lastContentHeight > height) {
      height = run.reader.view.lastContentHeight;
      longest = p;
    }
  }
  return longest;
}

// One line down (a repaint of the whole page at its new offset), and back
// to the top at the bottom.
template <typename P>
void ScrollStep(benchmark::State& state, P& platform, Reader& r, MainWindow& window) {
  std::int64_t steps = 0;
  for (auto _ : state) {
    std::int32_t before = platform.scrollInfo().pos;
    window.onVScroll(scrollcode::kLineDown);
    if (platform.scrollInfo().pos == before) window.onVScroll(scrollcode::kTop);
    ++steps;
  }
  state.counters["page"] = static_cast<double>(r.nav.current);
  benchmark::DoNotOptimize(steps);
}

void ScrollStepLongPageCore(benchmark::State& state) {
  Started<test::FixedPlatform> run;
  run.goTo(LongestPage());
  ScrollStep(state, run.platform, run.reader, run.window);
}
BENCHMARK(ScrollStepLongPageCore);

void ScrollStepLongPageHeadless(benchmark::State& state) {
  std::int16_t page = LongestPage();
  Started<HeadlessPlatform> run(Quiet());
  run.goTo(page);
  ScrollStep(state, run.platform, run.reader, run.window);
}
BENCHMARK(ScrollStepLongPageHeadless);

std::string ReadCarriedSource() {
  std::ifstream in(QV_BOOK_SOURCE_FILE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void CompileCarriedBook(benchmark::State& state) {
  const std::string source = ReadCarriedSource();
  bookc::CompileOptions options;
  options.readImageFiles = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<bookc::Diagnostic> diagnostics;
    auto book = bookc::CompileBook(source, QV_BOOK_SOURCE_FILE, diagnostics, options);
    if (book == nullptr) state.SkipWithError("the carried book did not compile");
    benchmark::DoNotOptimize(book.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(source.size()));
}
BENCHMARK(CompileCarriedBook)->ArgName("images")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
