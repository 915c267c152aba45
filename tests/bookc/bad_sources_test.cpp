// Every kind of bad source: the message, line and column each must give.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scratch_directory.h"
#include "tools/bookc/bookc.h"

namespace qv::bookc {
namespace {

// A good book of 5 paragraphs; each case removes a line or adds text after it.
const char kBase[] = R"(@title T
@copyright C
@language English
@author A
@presenter-picture 0
@title-picture 0
@blurb B
@web W
@contact X
@support S
@picture 0 1100 1 1 images/40x30.bmp
@sound 0 BEEP sounds/beep.wav
@variable 0 Lamp text describe P2 values unlit lit
@restart 0 P3
@paragraph 2
<G>
@paragraph 3
<G>
@paragraph 4
<G>
@paragraph 5
<G>
)";
constexpr int B = 22;  // the lines of kBase

// One bad source, as a change to kBase, and the single diagnostic it must give. Rows are filled by
// position, so a new field belongs at the end with a default; most rows stop after message and
// leave kBase whole.
struct BadSource {
  const char* name;
  // Follows the body of paragraph 5, so a first line that does not start with '@' would be read as
  // more of that paragraph's text.
  std::string extra;  // appended to the base
  // Counted from 1 in the text Source() puts together, after removing and prefixing. A row that
  // removes a base line and appends its own, like the long @blurb, therefore expects B and not B +
  // 1: 21 lines remain above it.
  int line;
  // Counted from 1. For a text that is too long it can be the first character over the limit: in
  // the picture text row the opening quote is at 38, the text starts at 39 and its 100th character
  // is at 38 + 1 + 99 = 138.
  int column;
  // The diagnostic's own words, compared in full; the file, line and column that text() puts in
  // front are not part of it.
  std::string message;
  // Matched against the start of a line, so "@title " keeps its space to spare @title-picture.
  // nullptr removes nothing, while "" would match all lines. Body lines are not taken along: when
  // "@paragraph 4" goes, its <G> stays and follows the body of paragraph 3.
  const char* remove = nullptr;  // the base line that starts with this is left out
  const char* prefix = "";       // put before the base
};

// gtest finds this by argument-dependent lookup, so it must stay in BadSource's namespace. Without
// it a failing row would be shown as a dump of the struct's bytes.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

// Copies kBase line by line, leaving out what c.remove matches, then puts prefix and extra around
// the result. Each line keeps its newline, and prefix must bring its own, since the parts are
// joined without separators.
std::string Source(const BadSource& c) {
  std::string base;
  std::string text = kBase;
  std::size_t start = 0;
  while (start < text.size()) {
    // Relies on kBase ending in a newline. Without one, find would give npos, adding 1 would wrap
    // end to 0, and the loop would start over from the top for ever.
    std::size_t end = text.find('\n', start) + 1;
    std::string line = text.substr(start, end - start);
    // rfind with position 0 can match only at the start of the line, which makes it a starts-with
    // test.
    if (c.remove == nullptr || line.rfind(c.remove, 0) != 0) base += line;
    start = end;
  }
  return c.prefix + base + c.extra;
}

// Compiles source text held in memory. The path passed with it is the one text() shows in front of
// a diagnostic.
std::vector<Diagnostic> Compile(const std::string& source) {
  std::vector<Diagnostic> diagnostics;
  auto book = CompileBook(source, std::string(QV_FIXTURE_DIR) + "/bad.book", diagnostics);
  // Checked on each call, whatever the test is about: a book comes back exactly when there are no
  // diagnostics. It is an EXPECT because gtest's ASSERT macros return without a value and cannot
  // stand in a function that returns one.
  EXPECT_EQ(book == nullptr, !diagnostics.empty());
  return diagnostics;
}

// The rows rest on this: a fault in kBase would add its own diagnostic to theirs, and their count
// of one would fail. It also shows that paragraph 1 may be left unwritten.
TEST(BadSources, TheBaseCompiles) { EXPECT_TRUE(Compile(kBase).empty()); }

// Every command that names something, each at the edge of what the base
// has: 6 paragraphs (written targets 0 to 5), variable 0, restart point 0,
// picture 0, sound 0; and a title, a label and an answer of their longest.
TEST(BadSources, CommandsAtTheirLimitsCompile) {
  // The compiler counts the longest value the variable can show: "unlit" has 5 characters against
  // 3 for "lit", so this title reaches 294 + 5 = 299, the most allowed. The row with 295 letters
  // reaches 300 and is refused.
  std::string title = "<H>" + std::string(294, 't') + "<l %0><J>";  // 294 + "unlit"
  // 99 letters make the longest label and 19, below, the longest answer; the rows LabelTooLong and
  // AnswerTooLong have one more.
  std::string label = "<M \"" + std::string(99, 'l') + "\" 5>";
  std::string answer = "<S (" + std::string(19, 'a') + ") 5 0>";
  // This line makes the book six paragraphs long. Targets are written one less than the paragraph
  // number, so 5 leads to paragraph 6 itself, while in kBase alone it would lead outside. The text
  // has to end in a command, here the <G> after the answer.
  std::string text = "@paragraph 6\n<M \"Go\" 5> <g $0 0> <m 0 5> <N %0> <N %0 \"T\" 5> <Q %0 $0 5> <R %0 %0 \"W\" 5>\n"
                     "<R %0 z> <r %0 -1 \"H\" 5> <L \"C\" (16) 0 5> <d \"D\" (25) 1 (25) 2 (25) 3 5>\n"
                     "<S (a) 1 (b) 2 (c) 3 5> <n 5> <p 0> <A 0> <A0> <V 0> <v 0> <l %0> <s *0 > <u *0 \"x\"> {<U>}\n"
                     "<O (%0 = 1) & !(X %0) >{y}<o (%0 y %0) >{z}<E>{w} <W 2> <Z> <>\n" +
                     title + " " + label + " " + answer + " <G>\n";
  std::vector<Diagnostic> d = Compile(kBase + text);
  // Reports each diagnostic with its place instead of a bare count, so that a command wrongly
  // refused can be found among the many in this text.
  for (const Diagnostic& each : d) ADD_FAILURE() << each.text();
}

// Restart snapshots keep 2 bytes of every variable for each point: 2,048
// variables and 2,048 points make the most, 8 MiB, and one point more is
// refused at its line.
TEST(BadSources, RestartSnapshotsStayWithin8MiB) {
  std::string tables;
  // Starts at 1 because kBase already has variable 0 and restart point 0: 2047 more of each make
  // 2048. Indices must follow on without a gap, or the compiler would report their order instead.
  for (int v = 1; v < 2048; ++v) tables += "@variable " + std::to_string(v) + " V text describe P2\n";
  for (int k = 1; k < 2048; ++k) tables += "@restart " + std::to_string(k) + " P3\n";
  EXPECT_TRUE(Compile(kBase + tables).empty());
  // 2048 variables times 2049 points times 2 bytes is 8,392,704, which is 4,096 over the limit.
  std::vector<Diagnostic> d = Compile(kBase + tables + "@restart 2048 P3\n");
  ASSERT_EQ(d.size(), 1u);
  // 22 base lines, 2047 variables and 2047 restart points come before it, so the refused line is
  // 4117.
  EXPECT_EQ(d[0].line, B + 2047 + 2047 + 1);
  EXPECT_EQ(d[0].message,
            "restart point *2048 takes the restart snapshots past 8388608 bytes: each restart point keeps 2 bytes of "
            "each of the 2048 variables (variables times restart points at most 4194304)");
}

// Adds nothing to gtest's class; it gives TEST_P a suite whose tests each take one BadSource.
class BadSourceGives : public ::testing::TestWithParam<BadSource> {};

// Builds the row's source with Source(), compiles it and compares the diagnostic part by part,
// then once more as the whole line that text() gives.
TEST_P(BadSourceGives, ItsMessageAtItsPlace) {
  const BadSource& c = GetParam();
  std::vector<Diagnostic> d = Compile(Source(c));
  // Exactly one: a mistake must not set off further errors, as when picture index x is followed by
  // picture 2, which must not be called out of order as well. ASSERT ends the test here, since
  // d[0] below does not exist in an empty list.
  ASSERT_EQ(d.size(), 1u) << (d.empty() ? std::string("no diagnostic") : d[0].text() + " ... " + d.back().text());
  EXPECT_EQ(d[0].message, c.message);
  EXPECT_EQ(d[0].line, c.line);
  EXPECT_EQ(d[0].column, c.column);
  // Checks that text() joins the same parts in the form file:line:column: error: message.
  EXPECT_EQ(d[0].text(), std::string(QV_FIXTURE_DIR) + "/bad.book:" + std::to_string(c.line) + ":" +
                             std::to_string(c.column) + ": error: " + c.message);
}

// 430 words of 4 letters, "x" and "<G>", each with its space: 2,156
// characters; "x" is the word that crosses 2,151.
std::string TooLongParagraph() {
  std::string text = "@paragraph 6\n";
  // 430 times 5 characters fill columns 1 to 2150, so "x" stands at column 2151 and its space
  // makes 2152, one past the limit. "<G>" and its space add 4 more, which gives the 2156 of the
  // message.
  for (int i = 0; i < 430; ++i) text += "abcd ";
  return text + "x <G>\n";
}

// Builds the message for a target outside a book of six paragraphs, so it suits rows that add
// @paragraph 6. A written 6 is reported as paragraph 7, and -1 as paragraph 0.
std::string Outside(int written) {
  return "target " + std::to_string(written) + " leads to paragraph " + std::to_string(written + 1) +
         ", outside the book's 1 to 6 (a paragraph in a command is written one less than its number)";
}

const BadSource kCases[] = {
    // clang-format off
    // Lines and directives.
    {"UnknownDirective", "@chapter 3\n", B + 1, 1, "unknown directive @chapter"},
    {"DirectiveOneSlipFromAKnownOne", "@paragrpah 6\n<G>\n", B + 1, 1,
     "unknown directive @paragrpah (did you mean @paragraph?)"},
    {"TextBeforeTheFirstDirective", "", 1, 3, "text before the first directive (a directive line starts with '@')",
     nullptr, "  Once upon a time\n"},
    {"BodyLineOfAPicture", "@picture 1 1703 1 1 images/40x30.bmp\n  stray words\n", B + 2, 3,
     "@picture takes no body lines (a directive line starts with '@')"},
    {"UnclosedQuote", "@restart 1 P3 \"By the well\n", B + 1, 15, "quoted argument is not closed: '\"' missing"},
    {"QuoteInsideAnArgument", "@restart 1 P3 By\"well\n", B + 1, 17,
     "'\"' inside an argument: quote the whole argument, as in \"Magic lamp\""},
    // The header.
    {"MissingTitle", "", 1, 1, "the book needs @title", "@title "},
    {"MissingSupport", "", 1, 1, "the book needs @support", "@support"},
    {"MissingTitlePicture", "", 1, 1, "the book needs @title-picture", "@title-picture"},
    {"TitleTwice", "@title Again\n", B + 1, 1, "@title is given twice (first at line 1)"},
    {"EmptyText", "", 1, 1, "@web needs a text", "@web", "@web  \n"},
    // What the reader's own pages show of the header fits them: the credits
    // page once showed a 2,500-character title with six "Page buffer Overflow" boxes.
    // What the reader's own pages show of the header fits them: the credits
    // page once showed a 2,500-character title with six "Page buffer Overflow" boxes.
    {"HeaderTooLongForTheCreditsPage", "@blurb " + std::string(2500, 'b') + "\n", B, 2505,
     "@title, @author, @contact, @support, @copyright and @blurb take 2505 characters together; the credits page "
     "shows at most 2502 (this character crosses)",
     "@blurb"},
    {"HeaderTooLongForTheVersionPage", "@web " + std::string(2359, 'w') + "\n", 1, 8,
     "@web, @title and @support take 2361 characters together; the version page shows at most 2359 (this character "
     "crosses)",
     "@web"},
    {"HeaderTooLongForTheHintsPage", "@support " + std::string(1423, 's') + "\n", B, 1432,
     "@support takes 1423 characters; the hints page shows at most 1422 (this character crosses)", "@support"},
    {"PresenterPictureOutsideTheTable", "", 1, 20, "picture 3 is not in the picture table", "@presenter-picture",
     "@presenter-picture 3\n"},
    {"ReservedNotANumber", "@reserved x1\n", B + 1, 11, "expected the reserved number, a number, not 'x1'"},
    {"NoParagraphs", "@paragraphs 0\n", B + 1, 13, "the number of paragraphs 0 is outside 1 to 32767"},
    // Pictures and sounds.
    {"PictureOutOfOrder", "@picture 2 1703 1 1 images/40x30.bmp\n", B + 1, 10,
     "picture index 2 is out of order: the next one is 1 (indices run from 0 in steps of one)"},
    {"PictureIndexNotANumberIsReportedOnce", "@picture x 1703 1 1 images/40x30.bmp\n@picture 2 1704 1 1 images/40x30.bmp\n",
     B + 1, 10, "expected picture index, a number, not 'x'"},
    {"PictureTooFewArguments", "@picture 1 1703\n", B + 1, 1,
     "@picture needs INDEX BITMAP-ID NOMINAL-WIDTH NOMINAL-HEIGHT FILE [TEXT]"},
    // A text of several words left unquoted: its second word is one too many.
    {"PictureTooManyArguments", "@picture 1 1703 1 1 a.bmp A lamp\n", B + 1, 29,
     "unexpected argument 'lamp': @picture takes INDEX BITMAP-ID NOMINAL-WIDTH NOMINAL-HEIGHT FILE [TEXT]"},
    {"PictureTextEmpty", "@picture 1 1703 1 1 images/40x30.bmp \"\"\n", B + 1, 38,
     "a picture's text says what it shows: write it, or leave it out"},
    {"PictureTextTooLong", "@picture 1 1703 1 1 images/40x30.bmp \"" + std::string(100, 'w') + "\"\n", B + 1, 38 + 1 + 99,
     "picture text of 100 characters; at most 99 fit"},
    {"PictureTextWithATilde", "@picture 1 1703 1 1 images/40x30.bmp \"A lamp~\"\n", B + 1, 45,
     "picture text: '~' is not allowed: text is printable ASCII from the space to '}'"},
    {"BitmapIdNotANumber", "@picture 1 17x3 1 1 images/40x30.bmp\n", B + 1, 12,
     "expected bitmap id, a number, not '17x3'"},
    {"BitmapIdOfTheReader", "@picture 1 1107 1 1 images/40x30.bmp\n", B + 1, 12,
     "bitmap id 1107 belongs to the reader itself (1107 to 1115 and 420)"},
    {"BitmapIdTwice", "@picture 1 1100 1 1 images/40x30.bmp\n", B + 1, 12,
     "bitmap id 1100 is used twice (first at line 11)"},
    {"NominalSizeOutOfRange", "@picture 1 1703 40000 1 images/40x30.bmp\n", B + 1, 17,
     "nominal width 40000 is outside 0 to 32767"},
    {"PictureFileMissing", "@picture 1 1703 1 1 images/none.bmp\n", B + 1, 21,
     "picture file images/none.bmp cannot be opened"},
    {"PictureFileNotABmp", "@picture 1 1703 1 1 sounds/beep.wav\n", B + 1, 21,
     "picture file sounds/beep.wav is not a BMP file"},
    {"PictureFileADirectory", "@picture 1 1703 1 1 images\n", B + 1, 21, "picture file images is not a regular file"},
    {"SoundFileADevice", "@sound 1 BOOM /dev/zero\n", B + 1, 15, "sound file /dev/zero is not a regular file"},
    {"SoundNameNotUpperCase", "@sound 1 Beep sounds/beep.wav\n", B + 1, 10,
     "sound name 'Beep' must be an upper-case resource name (A to Z, 0 to 9, _)"},
    {"SoundNameTwice", "@sound 1 BEEP sounds/beep.wav\n", B + 1, 10, "sound name BEEP is used twice (first at line 12)"},
    {"SoundFileNotAWave", "@sound 1 BOOM images/40x30.bmp\n", B + 1, 15, "sound file images/40x30.bmp is not a WAVE file"},
    // Variables and restart points.
    {"VariableOutOfOrder", "@variable 3 Rope text describe P2\n", B + 1, 11,
     "variable 3 is out of order: the next one is 1 (indices run from 0 in steps of one)"},
    {"UnknownKind", "@variable 1 Gold coin describe P2\n", B + 1, 18,
     "unknown kind 'coin': a variable is text, number or picture"},
    {"NoDescription", "@variable 1 Rope text\n", B + 1, 1,
     "variable 1 needs its description paragraph: describe P and its number"},
    {"BareParagraphNumber", "@variable 1 Rope text describe 2\n", B + 1, 32,
     "a paragraph in a table is written with a P before its number: P2"},
    {"DescriptionBeyondTheBook", "@variable 1 Rope text describe P9\n", B + 1, 32,
     "description paragraph P9 is beyond the last paragraph (5)"},
    {"LimitDoesNotMatchTheValues", "@variable 1 Mood text limit 3 describe P2 values sad glad\n", B + 1, 29,
     "limit 3 does not match the 2 values of the list"},
    {"NumberWithoutLimit", "@variable 1 Gold number describe P2\n", B + 1, 1,
     "a number variable must give its value limit: limit N"},
    {"NumberWithValues", "@variable 1 Gold number limit 5 describe P2 values 1 2\n", B + 1, 45,
     "a number variable has no value list"},
    {"UnknownWordInVariable", "@variable 1 Rope text describe P2 colour red\n", B + 1, 35,
     "unexpected 'colour' in @variable: expected limit, min, describe or values"},
    {"ValueListTooLong", "@variable 1 Count text describe P2 values 0..300\n", B + 1, 43,
     "range 0..300 is longer than a value list may be (256)"},
    {"ValueRangeOfHugeNumbers", "@variable 1 Count text describe P2 values 0..99999999999999999999\n", B + 1, 43,
     "range 0..99999999999999999999 is longer than a value list may be (256)"},
    {"ValueRangeAcrossAllOfSixtyFourBits",
     "@variable 1 Count text describe P2 values -9223372036854775808..9223372036854775807\n", B + 1, 43,
     "range -9223372036854775808..9223372036854775807 is longer than a value list may be (256)"},
    {"ValueListTooLongOnBodyLines", "@variable 1 Count text describe P2 values 0..200\n  201..260\n", B + 1, 36,
     "a value list holds at most 256 values (a variable's value index is one byte)"},
    {"PictureValueOutsideTheTable", "@variable 1 Crest picture describe P2 values 0 4\n", B + 1, 48,
     "picture 4 is not in the picture table"},
    {"TabInAValue", "@variable 1 Mood text describe P2 values \"a\tb\"\n", B + 1, 44,
     "value: a tab is not allowed here (tabs and line breaks are commands): text is printable ASCII from the space to '}'"},
    {"RestartBeyondTheBook", "@restart 1 P6\n", B + 1, 12, "restart paragraph P6 is beyond the last paragraph (5)"},
    // Paragraphs.
    {"ParagraphTwice", "@paragraph 2\n<G>\n", B + 1, 12, "paragraph 2 is written twice (first at line 15)"},
    {"ParagraphBeyondTheCount", "@paragraphs 5\n@paragraph 6\n<G>\n", B + 2, 1, "paragraph 6 is beyond @paragraphs 5"},
    {"FixedParagraphMissing", "", 1, 1, "the book needs @paragraph 4, the objective", "@paragraph 4"},
    {"ParagraphNumberZero", "@paragraph 0\n<G>\n", B + 1, 12, "paragraph number 0 is outside 1 to 32767"},
    {"ParagraphWithTwoNames", "@paragraph 6 finale end\n<G>\n", B + 1, 21,
     "unexpected argument 'end': after the paragraph number stand only its name (a letter, then letters, digits, - "
     "and _) and the word ending"},
    {"ParagraphNamedAsANumber", "@paragraph 6 P3\n<G>\n", B + 1, 14,
     "unexpected argument 'P3': after the paragraph number stand only its name (a letter, then letters, digits, - "
     "and _) and the word ending"},
    {"ParagraphNameQuoted", "@paragraph 6 \"the end\"\n<G>\n", B + 1, 14,
     "unexpected argument 'the end': after the paragraph number stand only its name (a letter, then letters, "
     "digits, - and _) and the word ending"},
    {"ParagraphNameTaken", "@paragraph 6 cellar\n<G>\n@paragraph 7 cellar ending\n<G>\n", B + 3, 14,
     "the name cellar is taken: paragraph 6 has it (line 23), and a name leads to one paragraph"},
    // Paragraph text.
    {"TooLongAssembled", TooLongParagraph(), B + 2, 2151,
     "paragraph 6 assembles to 2156 characters, counting a space after every word; at most 2151 fit (this word "
     "crosses)"},
    {"TabInText", "@paragraph 6\nOne\ttwo <G>\n", B + 2, 4,
     "paragraph 6: a tab is not allowed here (tabs and line breaks are commands): text is printable ASCII from the "
     "space to '}'"},
    {"TildeInText", "@paragraph 6\nOne\n two~ <G>\n", B + 3, 5,
     "paragraph 6: '~' is not allowed: text is printable ASCII from the space to '}'"},
    // A character not allowed is named as the character, not as its first byte.
    {"NonAsciiInText", "@paragraph 6\nCaf\xC3\xA9 <G>\n", B + 2, 4,
     "paragraph 6: '\xC3\xA9' (U+00E9) is not allowed: text is printable ASCII from the space to '}'"},
    {"CurlyQuoteInText", "@paragraph 6\nIt\xE2\x80\x99s late. <G>\n", B + 2, 3,
     "paragraph 6: '\xE2\x80\x99' (U+2019) is not allowed: text is printable ASCII from the space to '}'; write ' "
     "instead"},
    {"LongDashInAName", "@restart 1 P3 \"Up\xE2\x80\x94" "and down\"\n", B + 1, 18,
     "restart point name: '\xE2\x80\x94' (U+2014) is not allowed: text is printable ASCII from the space to '}'; "
     "write - or -- instead"},
    {"StrayByteInText", "@paragraph 6\nCaf\xE9 <G>\n", B + 2, 4,
     "paragraph 6: byte 0xE9 is not UTF-8 text, and is not allowed: text is printable ASCII from the space to '}'"},
    {"ControlCharacterInText", "@paragraph 6\nA\x07" "bell <G>\n", B + 2, 2,
     "paragraph 6: U+0007 (a control character) is not allowed: text is printable ASCII from the space to '}'"},
    {"DoesNotEndInACommand", "@paragraph 6\n<G> The end.\n", B + 2, 5,
     "paragraph text must end in a command (by custom <G>): the reader never shows the words after the last one"},
    {"CommandNotClosed", "@paragraph 6\nText <G\n", B + 2, 6, "command is not closed with '>'"},
    {"QuoteNotClosedInCommand", "@paragraph 6\n<M \"Go 2> <G>\n", B + 2, 4,
     "quoted argument is not closed before the command's '>'"},
    {"TitleNotEnded", "@paragraph 6\n<H>The Stair <G>\n", B + 2, 1,
     "title begun with <H> is not ended with <J> in this paragraph"},
    {"CommandTooLong", "@paragraph 6\n<O (%0 = 1)           " + std::string(400, ' ') + "> <G>\n", B + 2, 1,
     "command is longer than 399 characters"},
    {"TitleTooLong", "@paragraph 6\n<H>" + std::string(299, 't') + " <J> <G>\n", B + 2, 1,
     "title is longer than 299 characters"},
    {"TitleTooLongWithAValue", "@paragraph 6\n<H>" + std::string(295, 't') + "<l %0><J> <G>\n", B + 2, 1,
     "title is longer than 299 characters"},
    {"PlainWordTooLong", "@paragraph 6\nA " + std::string(298, 'w') + " <G>\n", B + 2, 1,
     "plain text of 300 or more characters that no space or command hands on"},
    // What commands name: targets (written one less), variables, restart points, pictures, sounds.
    {"TargetOfM", "@paragraph 6\n<M \"Go\" 6> <G>\n", B + 2, 9, Outside(6)},
    {"TargetOfG", "@paragraph 6\n<g \"Go\" -1> <G>\n", B + 2, 9, Outside(-1)},
    {"TargetOfMWithAPicture", "@paragraph 6\n<m $0 6> <G>\n", B + 2, 7, Outside(6)},
    {"PictureOfAHotword", "@paragraph 6\n<M 1 5> <G>\n", B + 2, 4, "picture 1 does not exist: the book's pictures are 0 to 0"},
    {"TargetOfN", "@paragraph 6\n<N %0 \"Take\" 6> <G>\n", B + 2, 14, Outside(6)},
    {"VariableOfQ", "@paragraph 6\n<Q %1> <G>\n", B + 2, 5, "variable %1 does not exist: the book's variables are 0 to 0"},
    {"TargetOfR", "@paragraph 6\n<R %0 1 \"Wear\" 7> <G>\n", B + 2, 16, Outside(7)},
    {"SourceVariableOfR", "@paragraph 6\n<R %0 %1> <G>\n", B + 2, 8, "variable %1 does not exist: the book's variables are 0 to 0"},
    {"TargetOfr", "@paragraph 6\n<r %0 -1 \"Hold\" 9> <G>\n", B + 2, 17, Outside(9)},
    {"FailureOfL", "@paragraph 6\n<L \"Climb\" (16) 2 6> <G>\n", B + 2, 19, Outside(6)},
    {"SecondBandOfd", "@paragraph 6\n<d \"Drink\" (25) 1 (25) 6 (25) 3 4> <G>\n", B + 2, 24, Outside(6)},
    {"FailureOfS", "@paragraph 6\n<S (bow) 1 (arrow) 2 6> <G>\n", B + 2, 22, Outside(6)},
    {"TargetOfn", "@paragraph 6\n<n 6> <G>\n", B + 2, 4, Outside(6)},
    // Targets written as the paragraph's own number or its name: named as written.
    {"TargetBeyondTheBookByNumber", "@paragraph 6\n<m \"Go\" P7> <G>\n", B + 2, 9,
     "P7 is beyond the last paragraph (6)"},
    {"TargetParagraphZero", "@paragraph 6\n<n P0> <G>\n", B + 2, 4,
     "there is no paragraph 0: the book's paragraphs are 1 to 6"},
    {"TargetNameOneSlipOff", "@paragraph 6 cellar\n<L \"Climb\" (10) celar P2> <G>\n", B + 2, 17,
     "no paragraph is named celar (did you mean cellar?)"},
    {"TargetNameInABookWithoutNames", "@paragraph 6\n<S (yes) P2 stair> <G>\n", B + 2, 13,
     "no paragraph is named stair: a paragraph takes a name on its @paragraph line (@paragraph 13 stair), or "
     "write P and its number"},
    {"TableFieldNameUnknown", "@variable 1 Rope text describe rope\n", B + 1, 32,
     "no paragraph is named rope: a paragraph takes a name on its @paragraph line (@paragraph 13 rope), or write P "
     "and its number"},
    {"TargetOfp", "@paragraph 6\n<p 60> <G>\n", B + 2, 4, Outside(60)},
    {"SoundOfA", "@paragraph 6\n<A 1> <G>\n", B + 2, 4, "sound 1 does not exist: the book's sounds are 0 to 0"},
    {"PictureOfV", "@paragraph 6\n<V 1> <G>\n", B + 2, 4, "picture 1 does not exist: the book's pictures are 0 to 0"},
    {"PictureOfv", "@paragraph 6\n<v1> <G>\n", B + 2, 3, "picture 1 does not exist: the book's pictures are 0 to 0"},
    {"VariableOfl", "@paragraph 6\n<l %1> <G>\n", B + 2, 5, "variable %1 does not exist: the book's variables are 0 to 0"},
    {"VariableOfACondition", "@paragraph 6\n<O (%0 = 1) & (X %3) >{x} <G>\n", B + 2, 19,
     "variable %3 does not exist: the book's variables are 0 to 0"},
    {"RestartPointOfs", "@paragraph 6\n<s *1> <G>\n", B + 2, 5,
     "restart point *1 does not exist: the book's restart points are 0 to 0"},
    {"RestartPointOfu", "@paragraph 6\n<u *2 \"Back\"> {<U>} <G>\n", B + 2, 5,
     "restart point *2 does not exist: the book's restart points are 0 to 0"},
    {"LabelTooLong", "@paragraph 6\n<M \"" + std::string(100, 'l') + "\" 1> <G>\n", B + 2, 5,
     "label of 100 characters; at most 99 fit"},
    {"AnswerTooLong", "@paragraph 6\n<S (" + std::string(20, 'a') + ") 1 2> <G>\n", B + 2, 5,
     "answer of 20 characters; at most 19 fit"},
};

// Makes one test of each row, so a failing row does not hide the next. gtest refuses two tests of
// the same name in a suite, so the names that test::CaseName() gives have to differ.
INSTANTIATE_TEST_SUITE_P(Table, BadSourceGives, ::testing::ValuesIn(kCases),
                         test::CaseName());

// A file of binary given as a source: the message quotes it with what a
// terminal would act on (an escape sequence here) spelt out, and cut short.
// A message shows the characters of UTF-8 text as themselves, but not the
// invisible marks that would turn the rest of the line right to left.
TEST(BadSources, AMessageSpellsOutTheMarksThatTurnText) {
  // The bytes C3 A9 are the letter U+00E9 and may be shown; E2 80 AE are U+202E, the right-to-left
  // override, and may not. The literal is split before "drow" because d is a hexadecimal digit and
  // would be taken into the \xAE escape.
  std::vector<Diagnostic> d = Compile(kBase + std::string("@caf\xC3\xA9\xE2\x80\xAE" "drow\n"));
  ASSERT_EQ(d.size(), 1u);
  // The doubled backslashes stand for escapes spelt out as visible characters, while the accented
  // letter is expected as its own two bytes. find is used because text() begins with the path and
  // position.
  EXPECT_NE(d[0].text().find("@caf\xC3\xA9\\xE2\\x80\\xAE" "drow"), std::string::npos) << d[0].text();
}

TEST(BadSources, BinaryInAMessageIsSpeltOutAndCut) {
  // ESC [ 2 J is the sequence that clears a terminal's screen, and the byte FF cannot occur in
  // UTF-8.
  std::vector<Diagnostic> d = Compile(kBase + std::string("@\x1B[2J\xFF") + std::string(100, 'x') + "\n");
  ASSERT_EQ(d.size(), 1u);
  // message keeps the raw bytes and is cut to 40 after the '@': five for ESC, [, 2, J and FF, then
  // 35 of the 100 x's, then the dots. The escapes do not count towards the cut, so text() below
  // also has 35 x's although its spelling is longer.
  EXPECT_EQ(d[0].message, "unknown directive @\x1B[2J\xFF" + std::string(35, 'x') + "...");
  // The spelling out is done by text(), not in message, so code that prints a diagnostic to a
  // terminal should go through text().
  EXPECT_EQ(d[0].text().find('\x1B'), std::string::npos) << d[0].text();
  EXPECT_NE(d[0].text().find("@\\x1B[2J\\xFF" + std::string(35, 'x') + "..."), std::string::npos) << d[0].text();
}

// A FIFO would make the compiler wait for a writer for ever.
TEST(BadSources, AFifoAsAPictureOrASoundIsRefusedWithoutWaiting) {
  test::ScratchDirectory dir;
  std::string fifo = dir.path() + "/pipe";
  // Without the pipe the compiler would have no FIFO to refuse and the messages would differ, so
  // the test stops here if mkfifo fails.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The pipe has no writer, and an ordinary open for reading would block on it, so the compiler
  // has to learn the file's kind without such an open. If it did wait, this call would hang rather
  // than fail.
  std::vector<Diagnostic> d = Compile(kBase + ("@picture 1 1703 1 1 " + fifo + "\n@sound 1 BOOM " + fifo + "\n"));
  // The compiler goes on after the picture's error, so both uses of the pipe are reported in one
  // run.
  ASSERT_EQ(d.size(), 2u);
  // 23 and 24 are B + 1 and B + 2 written out, so they change with kBase too. Columns 21 and 15
  // are where the file name begins on each line.
  EXPECT_EQ(d[0].text(), std::string(QV_FIXTURE_DIR) + "/bad.book:23:21: error: picture file " + fifo +
                             " is not a regular file");
  EXPECT_EQ(d[1].text(), std::string(QV_FIXTURE_DIR) + "/bad.book:24:15: error: sound file " + fifo +
                             " is not a regular file");
}

TEST(BadSources, ADirectoryIsNotABookSource) {
  std::vector<Diagnostic> d;
  // CompileBookFile is given a path and gets the text itself, unlike CompileBook, which is handed
  // the text. On Linux a directory can be opened for reading and fails when it is read, so this
  // case needs a check and a message of its own.
  EXPECT_EQ(CompileBookFile(QV_FIXTURE_DIR, d), nullptr);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].message, "cannot open the book source: it is a directory");
}

}  // namespace
}  // namespace qv::bookc
