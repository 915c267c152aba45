/*
 * Builds the Graphviz text of a book's story map and has dot draw it as SVG. StoryMapDot makes the
 * story graph and hands it to a writer, which first chooses the paragraphs to show and then puts
 * title, nodes, edges and legend into one stream. The choice comes first because the later steps
 * test against it, and targets without text come after the edges because writing an edge is what
 * finds them. RenderSvg works from a file, so the caller must save the text in between.
 */
#include "tools/map/story_map.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "tools/lint/story_graph.h"

extern char** environ;

namespace qv::map {
namespace {

using lint::EdgeKind;
using lint::StoryEdge;
using lint::StoryGraph;

constexpr std::size_t kCaptionLength = 32;

// A DOT string's contents: quotes and backslashes escaped.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

std::string Node(int n) { return "p" + std::to_string(n); }

struct EdgeStyle {
  const char* name;        // for the legend
  const char* colour;
  const char* line;        // how the legend draws it
  const char* attributes;  // everything but the colour
};

// A non-empty attributes string starts with a comma, since edge() appends it straight after the
// colours. The line drawings are character references because the legend is an HTML-like label.
EdgeStyle StyleOf(EdgeKind kind) {
  switch (kind) {
    case EdgeKind::Button: return {"button (M)", "black", "&#8212;&#8594;", ""};
    case EdgeKind::MainStory: return {"main story (m)", "black", "&#9473;&#8594;", ", penwidth=2.2"};
    case EdgeKind::SideTrip: return {"side trip (g)", "#1f5fbf", "- -&#8594;", ", style=dashed"};
    case EdgeKind::Dice: return {"dice band (L d): its rolls and chance", "#d35400", "&#8212;&#8594;", ""};
    case EdgeKind::Answer: return {"typed answer (S)", "#7d3c98", "&#8212;&#8594;", ""};
    case EdgeKind::Variable: return {"variable change when chosen (N Q R r)", "#1e8449", "&#8212;&#8594;", ""};
    case EdgeKind::Next: return {"Next (n)", "gray35", "&#183;&#183;&#8594;", ", style=dotted"};
    case EdgeKind::Prev: return {"Prev (p)", "gray35", "&#183;&#183;&#9655;", ", style=dotted, arrowhead=empty"};
    case EdgeKind::Restart: return {"restart (u): back to a restart point", "#2e86c1", "- -&#8594;", ", style=dashed"};
    case EdgeKind::Description: return {"item description (character page)", "gray55", "&#183;&#183;&#8594;",
                                        ", style=dotted"};
  }
  return {"", "black", "", ""};
}

// Sets the order of the legend's rows. A new kind needs an entry here as well as a style, or its
// edges are drawn without being explained.
constexpr EdgeKind kKinds[] = {EdgeKind::Button,   EdgeKind::MainStory, EdgeKind::SideTrip, EdgeKind::Dice,
                               EdgeKind::Answer,   EdgeKind::Variable,  EdgeKind::Next,     EdgeKind::Prev,
                               EdgeKind::Restart,  EdgeKind::Description};

// The heat scale: pale yellow for the fewest arrivals, through orange, to
// red for the most, on a log scale (a story's first pages see every
// playthrough, its rare branches a handful); no arrivals at all is cold blue.
constexpr const char* kNoArrivals = "#d4e4f4";
constexpr double kWhiteTextHeat = 0.75;  // above it the fill is dark enough for white text
struct Rgb {
  double r, g, b;
};
constexpr Rgb kHeat[] = {{255, 245, 192}, {253, 174, 97}, {200, 40, 30}};

double HeatOf(std::int64_t arrivals, std::int64_t most) {
  // With most at 1 the divisor below would be log 1, which is 0, so any arrival then counts as
  // full heat. Otherwise, with most at 1000, 1 arrival gives 0, 32 give about 0.5 and 1000 give 1.
  if (arrivals <= 0 || most <= 1) return arrivals > 0 ? 1.0 : 0.0;
  return std::log(static_cast<double>(arrivals)) / std::log(static_cast<double>(most));
}

// Stretches t to 0..2, where the whole part picks a pair of neighbouring colours and the fraction
// mixes them. A heat of 0.75 becomes 1.5, halfway from orange to red: #e36b40. The min keeps t = 1
// on the last pair with a fraction of 1, instead of reading past the table.
std::string HeatColour(double t) {
  t = std::clamp(t, 0.0, 1.0) * 2;
  int i = std::min(static_cast<int>(t), 1);
  double f = t - i;
  auto mix = [&](double a, double b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", mix(kHeat[i].r, kHeat[i + 1].r), mix(kHeat[i].g, kHeat[i + 1].g),
                mix(kHeat[i].b, kHeat[i + 1].b));
  return buf;
}

// The arrival count a heat of t stands for, on the same log scale.
std::int64_t ArrivalsAt(double t, std::int64_t most) {
  // The inverse of HeatOf, rounded: most 1000 and t 0.5 give 32.
  return std::max<std::int64_t>(1, std::llround(std::pow(static_cast<double>(most), t)));
}

std::string Arrivals(std::int64_t n) { return std::to_string(n) + (n == 1 ? " arrival" : " arrivals"); }

const char* FixedName(int n, bool hasText) {
  switch (n) {
    case 2: return "start";
    case 3: return "restart page";
    case 4: return "objective";
    case 5: return "credits";
    case 6: return hasText ? "character and inventory" : "character page (the reader's own)";
    case 7: return hasText ? "hints" : "hints page (the reader's own)";
    default: return nullptr;
  }
}

// Good for one map: write() adds to the stream and the sets without clearing them. It keeps
// references, so the book, graph and options must outlive it.
class MapWriter {
 public:
  MapWriter(const bookc::BookSource& book, const StoryGraph& g, const MapOptions& options)
      : book_(book), g_(g), options_(options) {}

  std::string write() {
    choose();
    std::string title = book_.title.value.text;
    if (options_.around != 0)
      title += ": within " + std::to_string(options_.depth) + " ways of paragraph " + std::to_string(options_.around);
    if (const Coverage* c = options_.coverage) {
      title += ", arrivals in " + std::to_string(c->playthroughs) + " playthroughs";
      // The scale's top comes from the paragraphs shown, so a neighbourhood uses the full range of
      // colours even if the busiest pages lie outside it. This must precede the nodes and the
      // legend, which both read it.
      for (int n : shown_)
        if (played(n)) most_ = std::max(most_, c->at(n));
    }
    out_ << "digraph book {\n"
         << "  graph [label=\"" << Escape(title) << "\", labelloc=t, fontname=\"Helvetica\", "
         << "fontsize=16, rankdir=TB, nodesep=0.3, ranksep=0.5";
    // Large layouts give up routed edges for straight lines and cut dot's search for fewer
    // crossings and better positions, trading looks for time. The count is of paragraphs shown, so
    // a small neighbourhood of a big book keeps the better drawing.
    if (static_cast<int>(shown_.size()) > kLargeMap)
      out_ << ", splines=false, mclimit=0.01, nslimit=0.1, nslimit1=0.1, searchsize=1";
    out_ << "];\n"
         << "  node [shape=box, style=\"rounded,filled\", fillcolor=white, fontname=\"Helvetica\", fontsize=10];\n"
         << "  edge [fontname=\"Helvetica\", fontsize=8];\n";
    // Must run before the paragraphs are written, as their labels and fills look up the restart
    // points gathered here.
    restartParagraphs();
    menu();
    for (const bookc::ParagraphSource& p : book_.paragraphs)
      if (shows(p.number)) paragraph(p);
    // Without text these two are passed over by the loop above, so they get their own boxes.
    for (int n : {6, 7})
      if (!g_.hasText(n) && shows(n)) builtIn(n);
    // Both ends must be shown, because DOT creates a default node for any name that an edge
    // mentions.
    for (const StoryEdge& e : g_.edges)
      if (shows(e.from) && shows(e.to)) edge(e);
    for (int n : missing_) out_ << "  " << Node(n) << " [label=\"" << n << "\\n(no text)\", shape=plaintext, "
                                << "style=\"\", fontcolor=red];\n";
    legend();
    out_ << "}\n";
    return out_.str();
  }

 private:
  // Gathers the restart points each paragraph records. The set sorts them and drops repeats, so a
  // point recorded twice in one paragraph is marked once.
  void restartParagraphs() {
    for (const lint::ParagraphCommands& pc : g_.commands)
      for (const lint::ParsedCommand& c : pc.parsed)
        if (c.letter == 's')
          for (const lint::NumberRef& k : c.restartPoints) restarts_[pc.source->number].insert(k.value);
  }

  // Every paragraph, or those within depth ways of the one asked for (either way along an edge).
  void choose() {
    int size = static_cast<int>(g_.paragraph.size());
    if (options_.around == 0) {
      for (int n = 1; n < size; ++n)
        if (g_.leadsSomewhere(n)) shown_.insert(n);
      // Targets are added even when they have no text, so that a way leading nowhere appears on
      // the map in red.
      for (const StoryEdge& e : g_.edges) shown_.insert(e.to);
      return;
    }
    // A breadth-first search, one round per way, in which only the paragraphs found in the last
    // round are extended. With edges 10 to 12, 12 to 15 and 9 to 12, depth 1 around 10 shows 10
    // and 12, and depth 2 adds 15 and 9. Depth 0 leaves the paragraph alone.
    std::set<int> frontier{options_.around};
    shown_ = frontier;
    for (int d = 0; d < options_.depth; ++d) {
      std::set<int> next;
      for (const StoryEdge& e : g_.edges) {
        if (frontier.count(e.from) && !shown_.count(e.to)) next.insert(e.to);
        if (frontier.count(e.to) && !shown_.count(e.from)) next.insert(e.from);
      }
      shown_.insert(next.begin(), next.end());
      frontier = next;
    }
  }
  bool shows(int n) const { return shown_.count(n) > 0; }
  // A page the coverage speaks of: playthroughs never open the menu's pages 3 to 7.
  bool played(int n) const { return options_.coverage != nullptr && (n < 3 || n > 7); }

  void menu() {
    bool any = false;
    // The menu box appears only when one of its pages is shown, so a neighbourhood without them
    // has no stray box.
    for (int n = 3; n <= 7; ++n) any = any || shows(n);
    if (!any) return;
    out_ << "  menu [label=\"menu\", shape=note, fillcolor=\"#eeeeee\"];\n";
    for (int n = 3; n <= 7; ++n)
      if (shows(n)) out_ << "  menu -> " << Node(n) << " [color=gray55, style=dotted];\n";
  }

  void paragraph(const bookc::ParagraphSource& p) {
    std::string label = std::to_string(p.number);
    if (const char* fixed = FixedName(p.number, true)) label += " (" + std::string(fixed) + ")";
    auto r = restarts_.find(p.number);
    if (r != restarts_.end())
      for (std::int64_t k : r->second) label += " *" + std::to_string(k);
    std::string caption = lint::ParagraphCaption(p.text.text, kCaptionLength);
    // Only the caption is escaped. The \n in front of it is DOT's own line break and would show as
    // text if its backslash were doubled.
    label += "\\n" + Escape(caption.empty() ? "(empty)" : caption);
    bool reached = g_.reached(p.number);
    // A paragraph the graph cannot reach gets no heat, so "no arrivals" marks only those that
    // could have been visited but were not.
    bool heat = played(p.number) && reached;
    std::int64_t arrivals = heat ? options_.coverage->at(p.number) : 0;
    if (heat) label += "\\n" + (arrivals > 0 ? Arrivals(arrivals) : std::string("no arrivals"));
    std::string attributes = "label=\"" + label + "\"";
    if (p.number == options_.around) attributes += ", penwidth=2.5";
    if (heat) {
      // The heat takes the fill; an ending keeps its double frame.
      double t = HeatOf(arrivals, most_);
      attributes += ", fillcolor=\"" + (arrivals > 0 ? HeatColour(t) : kNoArrivals) + "\"";
      if (arrivals > 0 && t > kWhiteTextHeat) attributes += ", fontcolor=white";
      if (p.ending) attributes += ", peripheries=2";
    } else {
      // DOT takes the last value of a repeated attribute, so the order of these tests is a
      // ranking: a restart point's fill beats an ending's, which beats the start's. An ending that
      // records a restart point is blue but keeps its double frame.
      if (p.number == 2) attributes += ", fillcolor=\"#c8f0c8\"";
      if (p.ending) attributes += ", fillcolor=\"#f7dc6f\", peripheries=2";
      if (r != restarts_.end()) attributes += ", fillcolor=\"#d6eaf8\"";
    }
    // A node's style replaces the default instead of adding to it, so rounded and filled are
    // repeated here. Coming last, the grey text also wins.
    if (!reached) attributes += ", style=\"rounded,filled,dashed\", color=gray55, fontcolor=gray45";
    out_ << "  " << Node(p.number) << " [" << attributes << "];\n";
  }

  void builtIn(int n) {
    out_ << "  " << Node(n) << " [label=\"" << n << "\\n" << FixedName(n, false)
         << "\", shape=component, fillcolor=\"#eeeeee\"];\n";
  }

  // Also notes targets that lead nowhere, which write() turns into nodes once the edges are done.
  void edge(const StoryEdge& e) {
    if (!g_.leadsSomewhere(e.to)) missing_.insert(e.to);
    EdgeStyle style = StyleOf(e.kind);
    std::string label = e.label;
    const char* colour = style.colour;
    if (!e.possible) {
      if (e.kind != EdgeKind::Dice) label += " (never)";  // a band says so itself
      colour = "red";
    }
    // For a way that is never taken, red and dashed replace the kind's own colour and line, so the
    // kind can no longer be read from the drawing.
    out_ << "  " << Node(e.from) << " -> " << Node(e.to) << " [color=\"" << colour << "\", fontcolor=\"" << colour
         << "\"" << (e.possible ? style.attributes : ", style=dashed");
    if (!label.empty()) out_ << ", label=\"" << Escape(label) << "\"";
    out_ << "];\n";
  }

  // One table: every edge kind in its colour and line, and the node marks.
  void legend() {
    // The label is in angle brackets, which makes dot read it as markup, and the empty style drops
    // the rounded, filled default box.
    out_ << "  legend [shape=plaintext, style=\"\", fontsize=9, label=<<table border=\"1\" color=\"gray70\" "
            "cellborder=\"0\" cellspacing=\"2\"><tr><td><b>legend</b></td></tr>";
    for (EdgeKind kind : kKinds) {
      EdgeStyle style = StyleOf(kind);
      out_ << "<tr><td align=\"left\"><font color=\"" << style.colour << "\">" << style.line << " " << style.name
           << "</font></td></tr>";
    }
    if (options_.coverage != nullptr) {
      out_ << "<tr><td align=\"left\"><b>arrivals in " << options_.coverage->playthroughs
           << " playthroughs</b></td></tr>";
      // The scale's ends and its middle, each count once.
      std::int64_t last = 0;
      // Runs from hottest to coldest. With most at 1000 the rows are 1000, 32 and 1; with most at
      // 2 the middle rounds to 1, and the repeat is skipped; with no arrivals there are no rows.
      for (double t : {1.0, 0.5, 0.0}) {
        std::int64_t n = most_ > 0 ? ArrivalsAt(t, most_) : 0;
        if (n == 0 || n == last) continue;
        last = n;
        // The colour is worked out again from the rounded count, not taken from t, so a row
        // matches a paragraph with that many arrivals. With most at 1 the single row is therefore
        // red.
        out_ << "<tr><td align=\"left\" bgcolor=\"" << HeatColour(HeatOf(n, most_)) << "\">"
             << (HeatOf(n, most_) > kWhiteTextHeat ? "<font color=\"white\">" : "<font>") << Arrivals(n)
             << "</font></td></tr>";
      }
      out_ << "<tr><td align=\"left\" bgcolor=\"" << kNoArrivals << "\">no arrivals</td></tr>"
           << "<tr><td align=\"left\">ending (double frame)</td></tr>";
    } else {
      out_ << "<tr><td align=\"left\" bgcolor=\"#c8f0c8\">start</td></tr>"
           << "<tr><td align=\"left\" bgcolor=\"#f7dc6f\">ending (double frame)</td></tr>"
           << "<tr><td align=\"left\" bgcolor=\"#d6eaf8\">records a restart point *k</td></tr>";
    }
    out_ << "<tr><td align=\"left\"><font color=\"gray45\">never reached (dashed frame)</font></td></tr>"
         << "<tr><td align=\"left\"><font color=\"red\">no text: a target that leads nowhere; a way never "
            "taken</font></td></tr></table>>];\n";
  }

  const bookc::BookSource& book_;
  const StoryGraph& g_;
  const MapOptions& options_;
  std::set<int> shown_;
  std::ostringstream out_;
  std::map<int, std::set<std::int64_t>> restarts_;
  // A set, so a target that several edges share is drawn once.
  std::set<int> missing_;
  std::int64_t most_ = 0;  // the most arrivals at a paragraph shown
};

}  // namespace

std::string StoryMapDot(const bookc::BookSource& book, const MapOptions& options) {
  StoryGraph g = lint::BuildStoryGraph(book);
  return MapWriter(book, g, options).write();
}

std::string RenderSvg(const std::string& dotFile, const std::string& svgFile) {
  // No shell: the file names are passed as they are.
  std::string output = "-o" + svgFile;
  // posix_spawnp wants pointers to non-const char, hence the casts. The name is joined to -o so
  // that it stays the option's value even if it begins with a dash, and the null ends the list.
  char* argv[] = {const_cast<char*>("dot"), const_cast<char*>("-Tsvg"), output.data(),
                  const_cast<char*>(dotFile.c_str()), nullptr};
  pid_t pid = 0;
  // Looks dot up in PATH. The error number is the return value itself and not errno, so that is
  // what strerror gets below.
  int failed = posix_spawnp(&pid, "dot", nullptr, nullptr, argv, environ);
  if (failed != 0)
    return std::string("cannot run Graphviz's dot (") + std::strerror(failed) +
           "): install it with apt-get install graphviz";
  int status = 0;
  // A signal can interrupt the wait before dot has finished. Giving up then would leave the child
  // unreaped and status without a result, so only that error is retried.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // The exit code has a meaning only after a normal exit, so WIFEXITED is tested first; a dot
  // killed by a signal counts as a failure too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "dot did not draw the map";
  return "";
}

}  // namespace qv::map
