/*
 * Tests the command registry and the application's invoke mode. prepare looks up a command by name
 * and checks the named JSON arguments against the registered parameter names and types, and record
 * arguments against the model, all before anything runs. It hands back a callable and where it
 * runs. run_guarded then executes that callable, turning thrown exceptions and error text that is
 * not UTF-8 into proper error strings. The remaining tests start the real binary through
 * test::invoke or run_process and compare exit status, stdout and stderr.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "shell/registry.hpp"
#include "support/test_support.hpp"

namespace qs::shell {
namespace {

class NoPlatform final : public Platform {
 public:
  std::expected<void, std::string> show_main_window() override { return std::unexpected(std::string("no window")); }
  DialogAnswer open_file_dialog(const FileDialogRequest&) override { return std::unexpected(std::string("no")); }
  DialogAnswer save_file_dialog(const FileDialogRequest&) override { return std::unexpected(std::string("no")); }
  void exit_app(int) override {}
};

// Counts command bodies entered. SetUp resets it, so each test can prove that rejected calls ran
// nothing.
std::atomic<int> g_runs{0};

Result concat(CommandContext&, std::string a, bool flag, Json extra) {
  ++g_runs;
  return Json{{"a", a}, {"flag", flag}, {"extra", extra}};
}
// The error text holds bytes that are not UTF-8, for the sanitising check in run_guarded.
Result raw_bytes(CommandContext&) { return std::unexpected(std::string("open 'caf\xE9.sig': bad \xFF byte")); }

Result thrower(CommandContext&) {
  ++g_runs;
  throw std::runtime_error("boom");
}
Result upload_like(CommandContext&, model::Design d, model::Player p) {
  ++g_runs;
  return Json{{"design", d.id}, {"player", p.id}};
}

struct Fixture : ::testing::Test {
  Registry reg;
  NoPlatform platform;
  // The context's event callback discards everything it is given.
  CommandContext ctx{platform, [](std::string_view, Json) {}};
  void SetUp() override {
    g_runs = 0;
    // The names are listed in the order of the function's parameters after the context. Callers
    // may send the JSON keys in any order.
    reg.add("concat", Runs::Inline, &concat, {"a", "flag", "extra"});
    // With no names, the command takes no arguments, and an empty object is enough to prepare it.
    reg.add("thrower", Runs::Background, &thrower);
    reg.add("raw_bytes", Runs::Inline, &raw_bytes);
    reg.add("upload_like", Runs::Background, &upload_like, {"design", "player"});
  }
  std::string prepare_error(std::string_view name, const Json& args) {
    auto p = reg.prepare(name, args);
    EXPECT_FALSE(p.has_value());
    return p ? std::string() : p.error();
  }
};

TEST_F(Fixture, ReadsNamedArgumentsAndRunsWhereDeclared) {
  // Keys not in the parameter list, like "ignored", are tolerated.
  auto p = reg.prepare("concat", Json{{"flag", true}, {"a", "x"}, {"extra", {1, 2}}, {"ignored", 0}});
  ASSERT_TRUE(p.has_value()) << p.error();
  EXPECT_EQ(p->runs, Runs::Inline);
  auto r = run_guarded("concat", p->run, ctx);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->dump(), R"({"a":"x","flag":true,"extra":[1,2]})");
  EXPECT_EQ(reg.prepare("thrower", Json::object())->runs, Runs::Background);
}

TEST_F(Fixture, RejectsBadCallsBeforeTheCommandRuns) {
  struct Case {
    const char* name;
    Json args;
    std::string expected;
  };
  const Case cases[] = {
      {"nope", Json::object(), "unknown command `nope`"},
      {"concat", Json{{"flag", true}, {"extra", 1}}, "invalid args `a` for command `concat`: missing required key a"},
      {"concat", Json{{"a", 5}, {"flag", true}, {"extra", 1}},
       "invalid args `a` for command `concat`: expected a string, found number"},
      {"concat", Json{{"a", "x"}, {"flag", "yes"}, {"extra", 1}},
       "invalid args `flag` for command `concat`: expected a boolean, found string"},
      {"concat", Json::array(), "invalid args for command `concat`: expected an object of named arguments"},
  };
  // Each message names the command and, when there is one, the offending argument. The type errors
  // say what was expected and what was found.
  for (const auto& c : cases) EXPECT_EQ(prepare_error(c.name, c.args), c.expected) << c.name << " " << c.args.dump();
  EXPECT_EQ(g_runs, 0);
}

TEST_F(Fixture, RecordArgumentsAreReadByTheModelAndNameTheArgument) {
  Json player = {{"id", "player-1"}, {"name", "P"}, {"ip", "10.0.0.2"}, {"dwsUsername", "admin"}, {"dwsPassword", "pw"}};
  Json design_without_background = {{"id", "d-1"}, {"name", "D"}};
  // The model's own reader refuses the design for lacking a background. Its reason is kept after
  // the argument-named prefix.
  std::string err = prepare_error("upload_like", Json{{"design", design_without_background}, {"player", player}});
  EXPECT_TRUE(err.starts_with("invalid args `design` for command `upload_like`: ")) << err;
  EXPECT_NE(err.find("background"), std::string::npos) << err;
  EXPECT_EQ(g_runs, 0);
}

TEST(FileDialogs, FilterPatternsMatchEveryLetterCase) {
  // Each letter becomes a bracket of its lower and upper case, the lower one first whatever the
  // input's case. Digits stay as they are, and "*." goes in front.
  EXPECT_EQ(any_case_pattern("png"), "*.[pP][nN][gG]");
  EXPECT_EQ(any_case_pattern("JPeg"), "*.[jJ][pP][eE][gG]");
  EXPECT_EQ(any_case_pattern("sig"), "*.[sS][iI][gG]");
  EXPECT_EQ(any_case_pattern("mp4"), "*.[mM][pP]4");
}

TEST_F(Fixture, ErrorTextsReachThePageAsValidUtf8) {
  auto p = reg.prepare("raw_bytes", Json::object());
  ASSERT_TRUE(p.has_value());
  auto r = run_guarded("raw_bytes", p->run, ctx);
  ASSERT_FALSE(r.has_value());
  // Each byte that is not UTF-8 becomes the replacement character, so the text can be dumped as
  // JSON without throwing.
  EXPECT_EQ(r.error(), "open 'caf\uFFFD.sig': bad \uFFFD byte");
  EXPECT_NO_THROW((void)Json(r.error()).dump());
}

TEST_F(Fixture, AThrowingCommandBecomesAnErrorText) {
  auto p = reg.prepare("thrower", Json::object());
  ASSERT_TRUE(p.has_value());
  auto r = run_guarded("thrower", p->run, ctx);
  ASSERT_FALSE(r.has_value());
  // An exception's what() text is wrapped as "command `name` failed: ...".
  EXPECT_EQ(r.error(), "command `thrower` failed: boom");
}

TEST(InvokeMode, ResultsErrorsAndStatuses) {
  test::TempHome home;
  struct Case {
    std::string name, args;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {"app_version", "{}", 0, "\"35.1028\"\n", ""},
      {"open_url", R"({"url":"ftp://x"})", 1, "", "only http(s) URLs are allowed\n"},
      {"open_url", R"({"url":"HTTP://x"})", 1, "", "only http(s) URLs are allowed\n"},
      {"open_url", R"({"url":"http:/x"})", 1, "", "only http(s) URLs are allowed\n"},
      {"open_url", "{}", 1, "", "invalid args `url` for command `open_url`: missing required key url\n"},
      {"no_such", "{}", 1, "", "unknown command `no_such`\n"},
      {"show_main_window", "{}", 1, "",
       "this command needs the application window, which invoke mode does not have\n"},
  };
  for (const auto& c : cases) {
    // An empty DISPLAY keeps the invoked process from finding a display.
    auto r = test::invoke(c.name, c.args, {{"DISPLAY", ""}});
    EXPECT_EQ(r.status, c.status) << c.name << c.args;
    EXPECT_EQ(r.out, c.out) << c.name << c.args;
    EXPECT_EQ(r.err, c.err) << c.name << c.args;
  }
}

TEST(InvokeMode, MakerAddressesComeFromTheServiceSettings) {
  test::TempHome home;
  auto none = test::invoke("maker_addresses", "{}", {{"QS_WEBSITE_HOST", ""}, {"QS_NEWS_HOST", ""}});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(Json::parse(none.out), (Json{{"website", ""}, {"news", ""}}));
  auto set = test::invoke("maker_addresses", "{}",
                          {{"QS_WEBSITE_HOST", "www.example.com"}, {"QS_NEWS_HOST", "news.example.com:8443"}});
  // A bare host gets an https address. The news address also gets its fixed path, and a port on
  // the host is kept.
  EXPECT_EQ(Json::parse(set.out),
            (Json{{"website", "https://www.example.com/"}, {"news", "https://news.example.com:8443/news/index.html"}}));
  // A host setting that is not a bare host counts as not configured.
  auto bad = test::invoke("maker_addresses", "{}", {{"QS_WEBSITE_HOST", "https://evil.example/x"}, {"QS_NEWS_HOST", ""}});
  EXPECT_EQ(Json::parse(bad.out)["website"], "");
}

TEST(InvokeMode, OpenUrlHandsTheAddressToTheOpenerAsOneArgument) {
  test::TempHome home;
  // A stand-in opener on PATH records its arguments, one per line.
  auto bin = home.path() / "bin";
  auto log = home.path() / "opened.txt";
  // The script appends each argument it receives on its own line, so a URL split into several
  // arguments would show up as several lines.
  test::write_file(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log.string() + "'; done\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string url = "https://example.com/a b;$(touch pwned)&x=1";
  auto r = test::invoke("open_url", Json{{"url", url}}.dump(), {{"PATH", bin.string() + ":/usr/bin:/bin"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "null\n");
  // The opener may still be running when invoke returns, so the log is polled for up to 100 times
  // 20 ms, two seconds in all.
  for (int i = 0; i < 100 && !std::filesystem::exists(log); ++i) usleep(20000);
  EXPECT_EQ(test::read_file(log), url + "\n");
  // The $( ) in the URL must stay literal text, so no file may appear in the working directory.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  // A URL with a scheme but no host passes, because only the scheme is checked.
  auto bare = test::invoke("open_url", R"({"url":"https://"})", {{"PATH", bin.string() + ":/usr/bin:/bin"}});
  EXPECT_EQ(bare.status, 0) << bare.err;
}

}  // namespace
}  // namespace qs::shell

namespace qs::shell {
namespace {

TEST(Startup, WithoutADisplayTheContextCannotBeBuilt) {
  test::TempHome home;
  // The binary is run without DISPLAY or WAYLAND_DISPLAY. It must fail at startup with status 101
  // and say that it cannot build its context.
  auto r = test::run_process({test::app_binary().string()}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  EXPECT_EQ(r.status, 101);
  EXPECT_NE(r.err.find("cannot build the application context"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qs::shell
