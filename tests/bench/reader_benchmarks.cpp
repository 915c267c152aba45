// Benchmarks of the reader's core on the carried book and on generated
// books of 1,372, 5,000 and 32,767 paragraphs (the argument book: 0 for the
// carried one): paragraph assembly and the copies that bound it, scanning,
// layout and paint, a page change, a scroll step, and compiling the carried
// book. Figures and how to run them: docs/robustness.md.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
#include "tests/support/generated_book.h"
#include "tools/bookc/bookc.h"

namespace qv {
namespace {

// The books measured: 0 is the carried book, any other number the
// generated book of that many paragraphs.
const Book& BookOf(std::int64_t paragraphs) {
  if (paragraphs == 0) return CarriedBook();
  return test::GeneratedBook(static_cast<std::int32_t>(paragraphs));
}

void Books(benchmark::internal::Benchmark* b) {
  b->ArgName("book");
  for (std::int64_t size : {0, 1372, 5000, 32767}) b->Arg(size);
}

// The reader started on a platform, the intro skipped.
template <typename P>
struct Started {
  template <typename... Args>
  explicit Started(const Book& book, Args&&... args)
      : platform(book, std::forward<Args>(args)...), reader(book, platform), window(reader) {
    reader.soundSwitch = 1;
    reader.nav.builtInPage = 0;
    OpenMainWindow(reader, window);
  }
  void goTo(std::int32_t paragraph) {
    GoToParagraph(reader, static_cast<std::int16_t>(paragraph), NavigationMode::MainStory);
  }
  P platform;
  Reader reader;
  MainWindow window;
};

HeadlessOptions Quiet() {
  HeadlessOptions o;
  o.record = false;
  return o;
}

// Reported as the time per paragraph as well as per pass over the book.
void PerParagraph(benchmark::State& state, const Book& book) {
  state.counters["paragraph"] = benchmark::Counter(static_cast<double>(book.paragraphCount),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void AssembleEveryParagraph(benchmark::State& state) {
  const Book& book = BookOf(state.range(0));
  TextBuffer buffer;
  for (auto _ : state)
    for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
      AssembleText(book, p, buffer);
      benchmark::DoNotOptimize(buffer.text[0]);
    }
  PerParagraph(state, book);
}
BENCHMARK(AssembleEveryParagraph)->Apply(Books);

// The bound of the assembly: the same bytes copied from the same pools a
// word at a time, as whole 16-byte blocks, each word's length known
// beforehand (found here once): the most the tables allow, were they to
// carry the lengths. The pools are copied once with room for a block past
// their last word. Below it the floor: each paragraph's whole text copied
// in one piece from where it already stands.
constexpr std::size_t kBlock = 16;

struct WordsOfTheBook {
  explicit WordsOfTheBook(const Book& book) {
    for (std::int32_t c = 0; c < book.chunkCount; ++c) {
      const Chunk& chunk = book.chunks[c];
      pools.emplace_back(chunk.pool, static_cast<std::size_t>(chunk.poolSize));
      pools.back().append(kBlock, '\0');
    }
    TextBuffer buffer;
    firstWord.push_back(0);
    firstText.push_back(0);
    for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
      const ParagraphRecord* r = FindParagraph(book, p);
      if (AssembleText(book, p, buffer) == AssemblyResult::Assembled)
        for (std::int32_t i = r->firstWord; i < r->endWord; ++i) {
          const char* w = pools[static_cast<std::size_t>(r->chunk)].data() + book.chunks[r->chunk].wordOffsets[i];
          words.push_back({w, std::strlen(w)});
        }
      text += buffer.text;
      firstWord.push_back(words.size());
      firstText.push_back(text.size());
    }
  }
  std::vector<std::string> pools;
  std::vector<std::pair<const char*, std::size_t>> words;
  std::vector<std::size_t> firstWord;  // by paragraph - 1, and one past the last
  std::string text;                    // every paragraph's assembled text
  std::vector<std::size_t> firstText;
};

void CopyWordsEveryParagraph(benchmark::State& state) {
  const Book& book = BookOf(state.range(0));
  WordsOfTheBook w(book);
  char buffer[kTextBufferSize + 2 * kBlock];
  for (auto _ : state)
    for (std::size_t p = 0; p + 1 < w.firstWord.size(); ++p) {
      char* out = buffer;
      for (std::size_t i = w.firstWord[p]; i < w.firstWord[p + 1]; ++i) {
        auto [word, length] = w.words[i];
        for (std::size_t k = 0; k < length; k += kBlock) std::memcpy(out + k, word + k, kBlock);
        out += length;
        *out++ = ' ';
      }
      *out = '\0';
      benchmark::DoNotOptimize(buffer[0]);
    }
  PerParagraph(state, book);
}
BENCHMARK(CopyWordsEveryParagraph)->Apply(Books);

void CopyTextEveryParagraph(benchmark::State& state) {
  const Book& book = BookOf(state.range(0));
  WordsOfTheBook w(book);
  TextBuffer buffer;
  for (auto _ : state)
    for (std::size_t p = 0; p + 1 < w.firstText.size(); ++p) {
      std::size_t n = w.firstText[p + 1] - w.firstText[p];
      std::memcpy(buffer.text, w.text.data() + w.firstText[p], n);
      buffer.text[n] = '\0';
      benchmark::DoNotOptimize(buffer.text[0]);
    }
  PerParagraph(state, book);
}
BENCHMARK(CopyTextEveryParagraph)->Apply(Books);

// Assembly and scanning into the page item list, with no layout.
void ScanEveryParagraph(benchmark::State& state) {
  const Book& book = BookOf(state.range(0));
  Started<test::FixedPlatform> run(book);
  Reader& r = run.reader;
  for (auto _ : state)
    for (std::int32_t p = 1; p <= book.paragraphCount; ++p) {
      ClearPage(r);
      r.nav.current = static_cast<std::int16_t>(p);
      BuildPageContent(r);
      benchmark::DoNotOptimize(r.page.itemCount);
    }
  PerParagraph(state, book);
}
BENCHMARK(ScanEveryParagraph)->Apply(Books);

// A whole page change, move to paint, on the stub platform: the core's own cost.
void PageChangeEveryParagraphCore(benchmark::State& state) {
  const Book& book = BookOf(state.range(0));
  Started<test::FixedPlatform> run(book);
  for (auto _ : state)
    for (std::int32_t p = 1; p <= book.paragraphCount; ++p) run.goTo(p);
  PerParagraph(state, book);
}
BENCHMARK(PageChangeEveryParagraphCore)->Apply(Books);

// The same on the headless backend, as the runner and playthroughs use it.
void PageChangeEveryParagraphHeadless(benchmark::State& state) {
  const Book& book = BookOf(state.range(0));
  HeadlessOptions options = Quiet();
  options.record = state.range(1) != 0;
  Started<HeadlessPlatform> run(book, options);
  for (auto _ : state) {
    for (std::int32_t p = 1; p <= book.paragraphCount; ++p) run.goTo(p);
    run.platform.clearLog();
  }
  PerParagraph(state, book);
}
BENCHMARK(PageChangeEveryParagraphHeadless)
    ->ArgNames({"book", "record"})
    ->ArgsProduct({{0, 1372, 5000, 32767}, {0}})
    ->Args({0, 1});

// The carried book's tallest page.
std::int32_t LongestPage() {
  Started<test::FixedPlatform> run(CarriedBook());
  std::int32_t longest = 2;
  std::int32_t height = 0;
  for (std::int32_t p = 1; p <= CarriedBook().paragraphCount; ++p) {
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
  Started<test::FixedPlatform> run(CarriedBook());
  run.goTo(LongestPage());
  ScrollStep(state, run.platform, run.reader, run.window);
}
BENCHMARK(ScrollStepLongPageCore);

void ScrollStepLongPageHeadless(benchmark::State& state) {
  std::int32_t page = LongestPage();
  Started<HeadlessPlatform> run(CarriedBook(), Quiet());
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
