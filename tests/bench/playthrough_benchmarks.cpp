// Random playthroughs of the carried book, as bookplay makes them: the time
// of one playthrough, and what 10,000 of them take on this core (the aim is
// 10 seconds at most).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "tools/playthrough/play_book.h"
#include "tools/playthrough/playthrough.h"

namespace qv {
namespace {

const play::PlayBook& CarriedPlayBook() {
  static const play::PlayBook book = [] {
    std::ostringstream errors;
    return play::LoadPlayBook(QV_BOOK_SOURCE_FILE, std::string(QV_SOURCE_DIR) + "/resources", errors);
  }();
  return book;
}

void PlaythroughsOfTheCarriedBook(benchmark::State& state) {
  const play::PlayBook& book = CarriedPlayBook();
  if (book.compiled == nullptr) {
    state.SkipWithError("the carried book does not compile");
    return;
  }
  play::PlaythroughOptions options;
  options.count = 100;
  std::int64_t played = 0, choices = 0;
  for (auto _ : state) {
    play::PlaythroughReport report = play::RunPlaythroughs(book.compiled->book(), book.endings, options);
    played += options.count;
    choices += report.steps;
    options.firstSeed += static_cast<std::uint32_t>(options.count);  // new seeds each time round
  }
  state.SetItemsProcessed(played);
  state.counters["choices"] = benchmark::Counter(static_cast<double>(choices) / static_cast<double>(played));
  state.counters["s_per_10000"] =
      benchmark::Counter(static_cast<double>(played) / 10000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlaythroughsOfTheCarriedBook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
