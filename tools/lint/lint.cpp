/*
 * Runs the checks over a book and returns what they found, sorted by line and column. LintBook
 * builds the story graph once and shares it, with one output vector, among the checks through
 * LintContext. LintSource puts parsing and the compiler's own check before that, and LintFile
 * reads the text for it.
 */
#include "tools/lint/lint.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/lint/lint_checks.h"

namespace qv::lint {

namespace {

void SortByPlace(std::vector<bookc::Diagnostic>& d) {
  // Stable, so findings at the same place keep the order they were made in, the compiler's before
  // the lint's.
  std::stable_sort(d.begin(), d.end(), [](const bookc::Diagnostic& a, const bookc::Diagnostic& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
}

}  // namespace

std::vector<bookc::Diagnostic> LintBook(const bookc::BookSource& book) {
  std::vector<bookc::Diagnostic> out;
  StoryGraph graph = BuildStoryGraph(book);
  LintContext c{book, graph, out};
  LintCommands(c);
  LintConditions(c);
  LintRebuilds(c);
  LintTextReading(c);
  LintStory(c);
  LintVariables(c);
  LintRestartPoints(c);
  LintMedia(c);
  SortByPlace(out);
  return out;
}

std::vector<bookc::Diagnostic> LintSource(std::string_view source, const std::string& fileName) {
  std::vector<bookc::Diagnostic> d;
  bookc::BookSource book;
  bool parsed = bookc::ParseBookSource(source, fileName, book, d);
  bookc::CheckBook(book, d);
  if (parsed) {
    std::vector<bookc::Diagnostic> findings = LintBook(book);
    d.insert(d.end(), findings.begin(), findings.end());
  }
  SortByPlace(d);
  return d;
}

std::optional<std::vector<bookc::Diagnostic>> LintFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return LintSource(text, path);
}

}  // namespace qv::lint
