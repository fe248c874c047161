/*
 * Exercises the JSON parser's two guards, a nesting limit and an optional refusal of repeated
 * keys, on small tables and on very large inputs. Deep documents are then fed in through the
 * settings file, a project archive and a simulated player's /info answer. Each must end in an
 * error or an empty result, never a crash. verdict flattens each result to "ok" or its error text.
 */
#include "json/parse.hpp"

#include <gtest/gtest.h>

#include <string>

#include "config/settings.hpp"
#include "fakes/player_sim.hpp"
#include "project_file/project_file.hpp"
#include "support/test_support.hpp"

namespace qs::json {
namespace {

// nested(3) gives "[[[]]]": depth levels of empty arrays in 2 × depth bytes.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string verdict(const std::expected<Json, std::string>& r) { return r ? "ok" : r.error(); }

TEST(ParseJson, DepthAndDuplicates) {
  struct Case {
    std::string text;
    ParseRules rules;
    std::string want;
  };
  // Exactly kMaxDepth levels pass and one more fails, with the error naming 128. The unclosed
  // chain of 200000 {"a": openings reports depth, not truncation, so the limit is hit before the
  // end of the text.
  const Case cases[] = {
      {nested(kMaxDepth), {}, "ok"},
      {nested(kMaxDepth + 1), {}, "JSON nests deeper than 128 levels"},
      {nested(200000), {}, "JSON nests deeper than 128 levels"},
      {[] {
         std::string s;
         for (int i = 0; i < 200000; ++i) s += "{\"a\":";
         return s;
       }(),
       {}, "JSON nests deeper than 128 levels"},
      {R"({"a":1,"a":2})", {}, "ok"},
      {R"({"a":1,"a":2})", {.refuse_duplicate_keys = true}, "duplicate key `a`"},
      {R"({"widgets":[{"id":"w"},{"id":"w","url":"u","url":"v"}]})", {.refuse_duplicate_keys = true},
       "duplicate key `url` in `widgets[1]`"},
      {R"({"a":[[1,{"k":1,"k":2}]]})", {.refuse_duplicate_keys = true}, "duplicate key `k` in `a[0][1]`"},
      {R"({"a":{"k":1},"b":{"k":1}})", {.refuse_duplicate_keys = true}, "ok"},
  };
  // Duplicate errors name the key and, below top level, its path, such as widgets[1] or a[0][1].
  // The same key in two sibling objects is no duplicate.
  for (const auto& c : cases) EXPECT_EQ(verdict(parse(c.text, c.rules)), c.want) << c.text.substr(0, 60);
  // An ordinary syntax error keeps the underlying parser's "parse error" wording.
  EXPECT_NE(verdict(parse("{\"a\":")).find("parse error"), std::string::npos);
}

TEST(ParseJson, ManyObjectsAndKeysParseInOnePass) {
  // Before, every closed object made the parser scan its parent again.
  std::string widgets = "{\"widgets\":[";
  // 200000 empty objects in one array, then one object with 100000 distinct keys, both parsed with
  // duplicate checking on. Every element and key must survive.
  for (int i = 0; i < 200000; ++i) widgets += i ? ",{}" : "{}";
  widgets += "]}";
  auto doc = parse(widgets, {.refuse_duplicate_keys = true});
  ASSERT_TRUE(doc) << doc.error();
  EXPECT_EQ((*doc)["widgets"].size(), 200000u);
  std::string keys = "{";
  for (int i = 0; i < 100000; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  keys += "}";
  auto many = parse(keys, {.refuse_duplicate_keys = true});
  ASSERT_TRUE(many) << many.error();
  EXPECT_EQ(many->size(), 100000u);
}

TEST(ParseJson, DeepDocumentsFromOutsideAreRefusedNotFatal) {
  test::TempHome home;
  // A settings document nested far too deep reads as no settings.
  test::write_file(config::settings_file(), nested(200000));
  // A settings file too deep to parse reads as an empty object, the same as no settings.
  EXPECT_EQ(config::read_settings_on_disk(), Json::object());
  // A project whose design.json nests far too deep is refused with a clear text.
  const auto sig = home.path() / "deep.sig";
  // Python's zipfile builds an archive whose only entry, design.json, holds 200000 nested arrays,
  // so the archive stays small while the JSON inside is deep.
  auto made = test::run_process({"python3", "-c",
                                 "import sys, zipfile\n"
                                 "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                 "    z.writestr('design.json', '[' * 200000 + ']' * 200000)\n",
                                 sig.string()});
  ASSERT_EQ(made.status, 0) << made.err;
  // The load_project_from command must exit with status 1 and report the depth error on err.
  auto r = test::invoke("load_project_from", Json{{"path", sig.string()}}.dump());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("JSON nests deeper than 128 levels"), std::string::npos) << r.err;
  // A player answering /info with deep nesting.
  // (60,000 levels: one program argument may not be longer than 128 KiB.)
  test::PlayerSim sim({"--no-auth", "--info-json", nested(60000)});
  // nested(60000) is 120000 bytes, under the 131072-byte argument limit. test_connection must fail
  // with status 1 and the depth error.
  auto info = test::invoke("test_connection", Json{{"player", {{"id", "p"}, {"name", "P"}, {"ip", sim.address()},
                                                                {"https", false}, {"dwsUsername", "admin"},
                                                                {"dwsPassword", ""}}}}.dump());
  EXPECT_EQ(info.status, 1);
  EXPECT_NE(info.err.find("JSON nests deeper than 128 levels"), std::string::npos) << info.err;
}

}  // namespace
}  // namespace qs::json
