// The book language server: a scripted exchange with the program over
// stdio, whose diagnostics must be what bookc and booklint print; the
// protocol's errors; the framing; and go-to-definition on a fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixture_book.h"
#include "tests/support/run_command.h"
#include "tests/support/scratch_directory.h"
#include "tools/bookc/source.h"
#include "tools/bookls/definitions.h"
#include "tools/bookls/document_lines.h"
#include "tools/bookls/file_uri.h"
#include "tools/bookls/language_server.h"
#include "tools/bookls/message_stream.h"

namespace qv::test {
namespace {

using Json = nlohmann::json;

// Puts the Content-Length header before the JSON text by the server's own writer. Framed messages
// can be joined end to end into one input for the program.
std::string Framed(const Json& message) {
  std::ostringstream out;
  bookls::WriteMessage(out, message.dump());
  return out.str();
}

// The id is what asks for an answer, and the answer carries it back. The braces of name and value
// pairs become a JSON object.
Json Request(int id, const std::string& method, Json params = Json::object()) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}
// Without an id the message gets no answer of its own, which matters where a test counts the
// messages that come back.
Json Notification(const std::string& method, Json params = Json::object()) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// Splits what the server wrote back into messages, using the reader that the Framing cases below
// test.
std::vector<Json> Messages(const std::string& output) {
  std::istringstream in(output);
  std::vector<Json> out;
  std::string body, problem;
  while (bookls::ReadMessage(in, body, problem) == bookls::MessageRead::Message) out.push_back(Json::parse(body));
  // The loop also stops at a broken message. Output left over, such as a stray line printed
  // between messages, then fails here with the reader's problem.
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << problem;
  return out;
}

// "line:column: severity: message", as the commands print it without the
// file, from a publishDiagnostics of an ASCII document.
std::vector<std::string> Published(const Json& notification) {
  std::vector<std::string> lines;
  for (const Json& d : notification["params"]["diagnostics"]) {
    const Json& start = d["range"]["start"];
    lines.push_back(std::to_string(start["line"].get<int>() + 1) + ":" +
                    std::to_string(start["character"].get<int>() + 1) + ": " +
                    (d["severity"] == 1 ? "error" : "warning") + ": " + d["message"].get<std::string>());
  }
  return lines;
}

// Keeps the lines that begin with the file's name and a colon, and cuts that off:
// "/tmp/x/edited.book:26:5: error: ..." becomes "26:5: error: ...", the form Published gives.
// Other lines the command prints are left out.
std::vector<std::string> Printed(const std::string& output, const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(file + ":", 0) == 0) lines.push_back(line.substr(file.size() + 1));
  return lines;
}

// The clean fixture in a directory of the test's own, beside the pictures
// and sounds it names, so that the commands can be run on its edits.
struct EditedBook {
  // Declared first, so the directory exists before the constructor builds the paths in it, and is
  // removed last.
  ScratchDirectory dir;
  std::string path;
  std::string uri;
  EditedBook() {
    std::filesystem::create_directory(dir.path() + "/lint");
    // The links give the directory the layout of the fixtures, with lint beside images and sounds.
    // Removing the scratch directory removes the links and leaves the fixtures they point to.
    for (const char* media : {"images", "sounds"})
      std::filesystem::create_directory_symlink(FixturePath(media), dir.path() + "/" + media);
    path = dir.path() + "/lint/edited.book";
    // The path goes in unescaped, so the temporary directory's name must hold nothing that a URI
    // has to escape.
    uri = "file://" + path;
  }
  void write(const std::string& text) const { dir.write("lint/edited.book", text); }
};

// Open the clean fixture (nothing to say), change it to one with an error
// of bookc's and a warning of booklint's, ask where a target leads, change
// it back, shut down, exit.
TEST(LanguageServerProgram, PublishesWhatBookcAndBooklintPrintAndLeadsToDefinitions) {
  EditedBook book;
  std::string clean = ReadFileBytes(FixturePath("lint/clean.book"));
  std::string broken = clean;
  // 14 is the length of the tag replaced. Target 99 is the error for bookc, the letter q the
  // warning for booklint. Both stay on the same line, so line numbers below hold. If the fixture
  // loses this tag, find gives npos and replace throws.
  broken.replace(broken.find("<m \"Leave\" 22>"), 14, "<m \"Leave\" 99> <q %1>");
  // bookc and booklint read this file, while the server is sent its text in the messages: the disk
  // holds the broken book throughout, even while the server is told of the clean one.
  book.write(broken);
  Json document = {{"uri", book.uri}, {"languageId", "gamebook"}, {"version", 1}, {"text", clean}};
  // A change without a range replaces the whole text, which is the sync kind 1 that the initialize
  // answer must announce below.
  auto change = [&](int version, const std::string& text) {
    return Notification("textDocument/didChange", {{"textDocument", {{"uri", book.uri}, {"version", version}}},
                                                   {"contentChanges", Json::array({{{"text", text}}})}});
  };
  std::string script = Framed(Request(1, "initialize", {{"processId", nullptr}, {"capabilities", Json::object()}})) +
                       Framed(Notification("initialized")) +
                       Framed(Notification("textDocument/didOpen", {{"textDocument", document}})) +
                       Framed(change(2, broken)) +
                       Framed(Request(2, "textDocument/definition",
                                      {{"textDocument", {{"uri", book.uri}}}, {"position", {{"line", 25}, {"character", 20}}}})) +
                       Framed(change(3, clean)) + Framed(Request(3, "shutdown")) + Framed(Notification("exit"));
  book.dir.write("script", script);
  CommandOutcome out = RunCommand(std::string(QV_BOOKLS_PROGRAM) + " < " + book.dir.path() + "/script");
  EXPECT_EQ(out.exitCode, 0) << out.output;
  std::vector<Json> m = Messages(out.output);
  // Six messages: the answers to initialize, definition and shutdown, and the diagnostics after
  // the opening and after both changes. The notifications initialized and exit bring none.
  ASSERT_EQ(m.size(), 6u) << out.output;

  EXPECT_EQ(m[0]["id"], 1);
  EXPECT_EQ(m[0]["result"]["capabilities"]["textDocumentSync"]["change"], 1);
  EXPECT_EQ(m[0]["result"]["capabilities"]["definitionProvider"], true);

  EXPECT_EQ(m[1]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(m[1]["params"]["uri"], book.uri);
  EXPECT_EQ(m[1]["params"]["diagnostics"], Json::array()) << "the clean fixture";

  // RunCommand catches standard output, so 2>&1 brings in what the commands print to standard
  // error.
  std::vector<std::string> expected = Printed(RunCommand(std::string(QV_BOOKC_PROGRAM) + " " + book.path + " 2>&1").output, book.path);
  std::vector<std::string> lint = Printed(RunCommand(std::string(QV_BOOKLINT_PROGRAM) + " " + book.path + " 2>&1").output, book.path);
  ASSERT_FALSE(expected.empty()) << "bookc reports the target outside the book";
  // A line that both commands print is expected once, so the server has to publish the union and
  // not the two lists one after the other.
  for (const std::string& l : lint)
    if (std::find(expected.begin(), expected.end(), l) == expected.end()) expected.push_back(l);
  ASSERT_GT(expected.size(), 1u) << "booklint adds the unknown letter";
  std::vector<std::string> published = Published(m[2]);
  // Sorting leaves the order of the diagnostics open, but a missing, extra or doubled one still
  // fails.
  std::sort(expected.begin(), expected.end());
  std::sort(published.begin(), published.end());
  EXPECT_EQ(published, expected);
  for (const Json& d : m[2]["params"]["diagnostics"])
    EXPECT_EQ(d["source"], d["severity"] == 1 ? "bookc" : "booklint") << d.dump();

  // <R %0 0 "A knight" 13> on line 26 leads to @paragraph 14, line 42.
  EXPECT_EQ(m[3]["id"], 2);
  EXPECT_EQ(m[3]["result"]["uri"], book.uri);
  EXPECT_EQ(m[3]["result"]["range"]["start"], (Json{{"line", 41}, {"character", 0}}));

  // An empty list has to be sent, not left out: an editor keeps showing the old diagnostics until
  // new ones replace them.
  EXPECT_EQ(m[4]["params"]["diagnostics"], Json::array()) << "changed back";
  EXPECT_EQ(m[5], (Json{{"jsonrpc", "2.0"}, {"id", 3}, {"result", nullptr}}));
}

TEST(LanguageServerProgram, EndsWithOneWithoutShutdownAndOnABrokenStream) {
  ScratchDirectory dir;
  // The protocol asks for exit code 1 when exit comes without a shutdown before it.
  dir.write("exit", Framed(Request(1, "initialize")) + Framed(Notification("exit")));
  EXPECT_EQ(RunCommand(std::string(QV_BOOKLS_PROGRAM) + " < " + dir.path() + "/exit >/dev/null").exitCode, 1);
  // The two bytes of body show that the length is refused from the header alone, before the server
  // waits for or makes room for that much. The limit named, 67108864, is 64 MiB.
  dir.write("huge", "Content-Length: 999999999999\r\n\r\n{}");
  CommandOutcome huge = RunCommand(std::string(QV_BOOKLS_PROGRAM) + " < " + dir.path() + "/huge 2>&1");
  EXPECT_EQ(huge.exitCode, 1);
  EXPECT_NE(huge.output.find("bookls: a message of 999999999999 bytes, more than the 67108864 the server takes"),
            std::string::npos)
      << huge.output;
}

struct ProtocolCase {
  const char* name;
  std::vector<std::string> bodies;  // the last one's answer is checked
  int code;                         // its error code
};

// Each case talks to a LanguageServer object in the test's own process, without framing on the way
// in. The server is new for every case, so no initialize or shutdown carries over.
class Protocol : public ::testing::TestWithParam<ProtocolCase> {};

TEST_P(Protocol, AnswersWhatItCannotDoWithTheRightError) {
  std::ostringstream out;
  bookls::LanguageServer server(out);
  // handle must return true for the faulty message too: an error is answered and the server goes
  // on.
  for (const std::string& body : GetParam().bodies) EXPECT_TRUE(server.handle(body));
  std::vector<Json> m = Messages(out.str());
  ASSERT_FALSE(m.empty());
  // The earlier bodies bring answers as well, so the last message is the one to look at.
  EXPECT_EQ(m.back()["error"]["code"], GetParam().code) << m.back().dump();
}

// Put before a case's own body to get the server past the state in which it answers -32002.
const std::string kInitialize = Request(1, "initialize").dump();

// The codes are those of JSON-RPC and the language server protocol: -32700 text that is not JSON,
// -32600 an invalid request, -32601 an unknown method, -32602 wrong parameters, -32002 a request
// before initialize. After shutdown even a second shutdown is an invalid request.
INSTANTIATE_TEST_SUITE_P(
    LanguageServer, Protocol,
    ::testing::Values(
        ProtocolCase{"NotJson", {"{\"jsonrpc\": "}, -32700},
        ProtocolCase{"NotAnObject", {"[1, 2]"}, -32600},
        ProtocolCase{"BeforeInitialize", {Request(1, "textDocument/definition").dump()}, -32002},
        ProtocolCase{"UnknownMethod", {kInitialize, Request(2, "textDocument/hover").dump()}, -32601},
        ProtocolCase{"DefinitionWithoutAPosition",
                     {kInitialize, Request(2, "textDocument/definition", {{"textDocument", {{"uri", "file:///a"}}}}).dump()},
                     -32602},
        ProtocolCase{"AfterShutdown", {kInitialize, Request(2, "shutdown").dump(), Request(3, "shutdown").dump()}, -32600}),
    CaseName());

struct FramingCase {
  const char* name;
  const char* input;
  bookls::MessageRead read;
  const char* result;  // the body, or the problem
};

class Framing : public ::testing::TestWithParam<FramingCase> {};

// Reads one message from each input. A problem is compared word for word, so a change to the
// reader's wording has to be made in the cases too.
TEST_P(Framing, ReadsOnlyWellFormedMessages) {
  std::istringstream in(GetParam().input);
  std::string body, problem;
  EXPECT_EQ(bookls::ReadMessage(in, body, problem), GetParam().read);
  // For End the problem must be empty: input that stops between two messages is an ordinary end
  // and no error.
  EXPECT_EQ(GetParam().read == bookls::MessageRead::Message ? body : problem, GetParam().result);
}

// Header names match in any case and need no space after the colon. An end of input counts as End
// only before a header has begun: after a header line, or with 2 of 10 promised bytes read, the
// message is Broken.
INSTANTIATE_TEST_SUITE_P(
    LanguageServer, Framing,
    ::testing::Values(
        FramingCase{"Plain", "Content-Length: 2\r\n\r\n{}", bookls::MessageRead::Message, "{}"},
        FramingCase{"WithContentTypeAnyCase",
                    "content-length:3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n[1]",
                    bookls::MessageRead::Message, "[1]"},
        FramingCase{"EndBetweenMessages", "", bookls::MessageRead::End, ""},
        FramingCase{"NoLength", "Content-Type: x\r\n\r\n{}", bookls::MessageRead::Broken,
                    "a message without Content-Length"},
        FramingCase{"LengthNotANumber", "Content-Length: -2\r\n\r\n{}", bookls::MessageRead::Broken,
                    "Content-Length is not a number"},
        FramingCase{"CutShort", "Content-Length: 10\r\n\r\n{}", bookls::MessageRead::Broken,
                    "the input ended inside a message"},
        FramingCase{"EndInHeader", "Content-Length: 2\r\n", bookls::MessageRead::Broken,
                    "the input ended inside a header"},
        FramingCase{"NoColon", "Content-Length 2\r\n\r\n{}", bookls::MessageRead::Broken,
                    "a header line without ':'"}),
    CaseName());

TEST(LanguageServerFraming, RefusesAHeaderLineWithoutEnd) {
  // No line end ever comes, so the reader has to stop by its own limit of 1024 bytes instead of
  // gathering all 5000.
  std::istringstream in(std::string(5000, 'x'));
  std::string body, problem;
  EXPECT_EQ(bookls::ReadMessage(in, body, problem), bookls::MessageRead::Broken);
  EXPECT_EQ(problem, "a header line longer than 1024 bytes");
}

// The protocol counts UTF-16 units, the compiler bytes.
TEST(DocumentLines, CountUtf16UnitsWhereTheCompilerCountsBytes) {
  // The accented letter is 2 bytes but 1 UTF-16 unit, the emoji 4 bytes but 2 units. In the second
  // line the space after the emoji is thus byte column 11 and character 7. The first line ends in
  // CR LF and the last has no line end.
  bookls::DocumentLines lines("@title A\r\ncaf\xC3\xA9 \xF0\x9F\x98\x80 <G>\nend");
  struct Place {
    bookc::Location at;
    bookls::Position p;
  };
  // Every pair is checked in both directions; bookc's side counts from 1, the protocol's from 0.
  for (const Place& c : {Place{{1, 1}, {0, 0}}, Place{{1, 8}, {0, 7}}, Place{{2, 4}, {1, 3}}, Place{{2, 6}, {1, 4}},
                         Place{{2, 7}, {1, 5}}, Place{{2, 11}, {1, 7}}, Place{{3, 2}, {2, 1}}}) {
    bookls::Position p = lines.toPosition(c.at);
    EXPECT_EQ(p.line, c.p.line);
    EXPECT_EQ(p.character, c.p.character) << c.at.line << ":" << c.at.column;
    bookc::Location back = lines.toLocation(c.p);
    EXPECT_EQ(back.line, c.at.line);
    EXPECT_EQ(back.column, c.at.column);
  }
  // The tag takes columns 12 to 14, and the end is the column just past it.
  EXPECT_EQ(lines.wordEnd({2, 12}).column, 15) << "<G> ends the line";
}

TEST(FileUri, NamesTheFileItsEscapesSpell) {
  struct Case {
    const char* uri;
    std::optional<std::string> path;
  };
  // The host may be empty or localhost, and escapes may use either letter case. No path comes from
  // another host, another scheme, a cut-off escape, or %00, which would end the name early in a C
  // string.
  for (const Case& c : {Case{"file:///home/a/my%20book.book", "/home/a/my book.book"},
                        Case{"file://localhost/b.book", "/b.book"}, Case{"file:///c%2Fd%3f.book", "/c/d?.book"},
                        Case{"file://elsewhere/b.book", std::nullopt}, Case{"untitled:Untitled-1", std::nullopt},
                        Case{"file:///bad%2", std::nullopt}, Case{"file:///nul%00.book", std::nullopt}})
    EXPECT_EQ(bookls::PathOfFileUri(c.uri), c.path) << c.uri;
}

// A place in lint/clean.book, given by a piece of text on a line instead of a column, and the line
// its definition should be on.
struct DefinitionCase {
  const char* name;
  int line;            // 1-based
  const char* needle;  // on that line
  int into;            // characters into it
  int definedOn;       // the line of the defining directive; 0: none
};

class Definition : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(Definition, LeadsFromWhatIsNamedToItsDirective) {
  // Static, so the fixture is read once for all cases.
  static const std::string text = ReadFileBytes(FixturePath("lint/clean.book"));
  bookc::BookSource book;
  std::vector<bookc::Diagnostic> d;
  // The definitions are looked up in the parsed book, so a fixture that does not parse stops the
  // case here.
  ASSERT_TRUE(bookc::ParseBookSource(text, "clean.book", book, d));
  std::istringstream in(text);
  std::string line;
  // After as many reads as the line's number, line holds that line.
  for (int i = 0; i < GetParam().line; ++i) std::getline(in, line);
  std::size_t at = line.find(GetParam().needle);
  ASSERT_NE(at, std::string::npos) << line;
  std::optional<bookc::Location> found =
      bookls::FindDefinition(book, {GetParam().line, static_cast<int>(at) + 1 + GetParam().into});
  EXPECT_EQ(found ? found->line : 0, GetParam().definedOn);
  if (found) {
    // A directive begins its line, so the place found is column 1.
    EXPECT_EQ(found->column, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    LanguageServer, Definition,
    ::testing::Values(DefinitionCase{"ButtonTarget", 26, "13>", 0, 42},
                      DefinitionCase{"TargetsLastDigit", 26, "13>", 1, 42},
                      DefinitionCase{"VariableMark", 26, "%0 0 \"A", 0, 19},
                      DefinitionCase{"VariableNumber", 26, "%0 0 \"A", 1, 19},
                      DefinitionCase{"VariableInACondition", 49, "X %1", 3, 20},
                      DefinitionCase{"RestartPoint", 43, "*0", 1, 22},
                      DefinitionCase{"Sound", 43, "A 0", 2, 18},
                      DefinitionCase{"Picture", 43, "V 2", 2, 17},
                      DefinitionCase{"DiceBand", 50, "18 (30)", 0, 54},
                      DefinitionCase{"DiceFailure", 50, "20>", 0, 58},
                      DefinitionCase{"Answer", 53, "20 (a", 1, 58},
                      DefinitionCase{"NextTarget", 55, "19>", 0, 56},
                      // P17 stands in the text as 16, on the places of its first two characters.
                      DefinitionCase{"TargetWrittenAsP", 57, "P17>", 2, 48},
                      DefinitionCase{"DescribeInTheTable", 19, "P11", 0, 35},
                      DefinitionCase{"RestartInTheTable", 22, "P14", 2, 42},
                      DefinitionCase{"PlainText", 31, "treasure", 0, 0},
                      DefinitionCase{"ALabel", 26, "knight", 0, 0},
                      DefinitionCase{"TheCommandLetter", 26, "R %0 0 \"A", 0, 0}),
    CaseName());

}  // namespace
}  // namespace qv::test
