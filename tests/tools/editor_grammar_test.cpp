// The editor grammar names the command letters the reader knows: a letter
// added to the command table and not to the grammar would show as an error
// in every editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "script/command_table.h"
#include "tests/support/file_bytes.h"

namespace qv::test {
namespace {

TEST(EditorGrammar, KnowsExactlyTheLettersOfTheCommandTable) {
  nlohmann::json grammar =
      nlohmann::json::parse(ReadFileBytes(std::string(QV_SOURCE_DIR) + "/tools/editor/gamebook.tmLanguage.json"));
  std::string known;
  for (const nlohmann::json& rule : grammar["repository"]["command"]["patterns"]) {
    if (rule["name"] != "meta.command.gamebook") continue;
    std::string begin = rule["begin"];
    std::size_t open = begin.find('['), close = begin.find(']');
    ASSERT_NE(close, std::string::npos) << begin;
    known = begin.substr(open + 1, close - open - 1);
  }
  std::string table = kIgnoredLetters;
  for (const CommandSpec& c : kCommandTable) table += c.letter;
  std::sort(table.begin(), table.end());
  std::sort(known.begin(), known.end());
  EXPECT_EQ(known, table);
}

}  // namespace
}  // namespace qv::test
