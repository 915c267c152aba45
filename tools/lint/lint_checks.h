// The lint's checks, each family in its own file, over one shared context.
#pragma once

#include <string>
#include <vector>

#include "tools/bookc/source.h"
#include "tools/lint/story_graph.h"

namespace qv::lint {

struct LintContext {
  const bookc::BookSource& book;
  const StoryGraph& graph;
  std::vector<bookc::Diagnostic>& out;

  void report(bookc::Location at, std::string message, bookc::Severity severity) {
    bookc::Diagnostic d = bookc::MakeDiagnostic(book.fileName, at, std::move(message));
    d.severity = severity;
    out.push_back(std::move(d));
  }
  void warn(bookc::Location at, std::string message) { report(at, std::move(message), bookc::Severity::Warning); }
  void error(bookc::Location at, std::string message) { report(at, std::move(message), bookc::Severity::Error); }
  static bookc::Location place(const ParagraphCommands& pc, const PlacedCommand& c, std::int32_t offset) {
    return pc.source->text.place(c.at(offset));
  }
  // A target as the author wrote it: the reader's number, P20 or a paragraph's name.
  static std::string written(const ParagraphCommands& pc, const PlacedCommand& c, const CommandTarget& t) {
    std::string named = pc.source->writtenTargetAt(c.at(t.offset));
    return named.empty() ? std::to_string(t.written) : named;
  }
};

// Arguments that do not read as their letter expects, unknown letters, dice
// bands and answers that are never taken.
void LintCommands(LintContext& c);
// Targets that lead nowhere, paragraphs never reached, dead ends.
void LintStory(LintContext& c);
// Conditions and stored values against what the variables hold.
void LintConditions(LintContext& c);
// Relative changes and rolls that a page makes again each time it is built.
void LintRebuilds(LintContext& c);
// What the scanner makes of the text otherwise than it looks: commands cut
// short, blocks that do not pair up, spaces a command swallows.
void LintTextReading(LintContext& c);
// Variables, restart points, pictures and sounds.
void LintVariables(LintContext& c);
void LintRestartPoints(LintContext& c);
void LintMedia(LintContext& c);

}  // namespace qv::lint
