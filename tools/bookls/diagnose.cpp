/*
 * Runs the compiler and then the lint over the same text and merges their findings into one list,
 * recording which tool gave each.
 */
#include "tools/bookls/diagnose.h"

#include <algorithm>
#include <set>

#include "tools/lint/lint.h"

namespace qv::bookls {

std::vector<Finding> DiagnoseBook(std::string_view text, const std::string& fileName, bool readFiles) {
  std::vector<Finding> out;
  std::vector<bookc::Diagnostic> compiled;
  bookc::CompileOptions options;
  options.readImageFiles = readFiles;
  bookc::CompileBook(text, fileName, compiled, options);
  std::set<std::string> said;
  for (bookc::Diagnostic& d : compiled) {
    // The text must be taken before the next line moves d away; it is the key by which the lint's
    // repeats are dropped.
    said.insert(d.text());
    out.push_back({std::move(d), "bookc"});
  }
  // The lint passes the compiler's errors on: those are said already.
  for (bookc::Diagnostic& d : lint::LintSource(text, fileName))
    if (said.count(d.text()) == 0) out.push_back({std::move(d), "booklint"});
  // A stable sort keeps the compiler's findings ahead of the lint's at the same place.
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
    const bookc::Diagnostic &x = a.diagnostic, &y = b.diagnostic;
    return x.line != y.line ? x.line < y.line : x.column < y.column;
  });
  return out;
}

}  // namespace qv::bookls
