// Reading the program's command line: subcommands, options and usage errors.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.hpp"

using namespace qs::cli;

namespace {

// Lets each test write the command line as a braced list of words, without the program's own name;
// the result is either one request alternative or a UsageError with its message.
std::expected<Request, UsageError> parse(std::vector<std::string_view> words) { return parse_command_line(words); }

}  // namespace

TEST(Arguments, DeployOptionsInEveryForm) {
  // Long and short forms of --player add to one list in the order given, and --jobs accepts both a
  // separate value and the attached "=8" form.
  auto r = parse({"deploy", "shop.sig", "--player", "Lobby", "-p", "player-2", "--jobs=8", "--json"});
  ASSERT_TRUE(r.has_value()) << r.error().message;
  auto& d = std::get<DeployRequest>(*r);
  EXPECT_EQ(d.project, "shop.sig");
  EXPECT_EQ(d.players, (std::vector<std::string>{"Lobby", "player-2"}));
  EXPECT_EQ(d.jobs, 8u);
  EXPECT_TRUE(d.json);
  EXPECT_FALSE(d.all);

  // Options may come before the project word, and "-j 1" is the lowest accepted job count.
  auto all = parse({"deploy", "--all", "-j", "1", "shop.sig"});
  ASSERT_TRUE(all.has_value());
  EXPECT_TRUE(std::get<DeployRequest>(*all).all);
  EXPECT_EQ(std::get<DeployRequest>(*all).jobs, 1u);
  // Without --jobs the request carries kDefaultJobs.
  EXPECT_EQ(std::get<DeployRequest>(parse({"deploy", "a.sig", "--all"}).value()).jobs, kDefaultJobs);

  auto c = parse({"compile", "shop.sig", "-o", "autorun.brs"});
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(std::get<CompileRequest>(*c).output, "autorun.brs");
  // Without -o the output stays empty, which the process tests show means the program goes to
  // standard output.
  EXPECT_FALSE(std::get<CompileRequest>(parse({"compile", "shop.sig"}).value()).output.has_value());
}

TEST(Arguments, WindowHelpVersionAndInvoke) {
  // No words at all opens the window, and --automation is taken only as the whole command line.
  EXPECT_TRUE(std::holds_alternative<StartWindow>(parse({}).value()));
  EXPECT_TRUE(std::get<StartWindow>(parse({"--automation"}).value()).automation);
  EXPECT_TRUE(std::holds_alternative<ShowVersion>(parse({"--version"}).value()));
  // Help wins wherever it stands, even after a subcommand's project word, and every help text
  // opens with the same usage line.
  for (auto words : std::vector<std::vector<std::string_view>>{
           {"--help"}, {"-h"}, {"deploy", "--help"}, {"compile", "x.sig", "-h"}, {"invoke", "--help"}}) {
    auto r = parse(words);
    ASSERT_TRUE(r.has_value()) << words.front();
    EXPECT_TRUE(std::get<ShowHelp>(*r).text.starts_with("Usage: quorvanta-signage")) << words.front();
  }
  EXPECT_NE(std::get<ShowHelp>(parse({"--help"}).value()).text.find("deploy PROJECT.sig"), std::string::npos);
  auto inv = parse({"invoke", "load_resolutions", "{}"});
  // Everything after invoke is passed on as plain words, a JSON argument included.
  EXPECT_EQ(std::get<InvokeRequest>(inv.value()).words, (std::vector<std::string>{"load_resolutions", "{}"}));
}

TEST(Arguments, UsageErrors) {
  struct Case {
    std::vector<std::string_view> words;
    const char* message;
  } cases[] = {
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"--automation", "--extra"}, "unknown option '--automation'"},
      {{"publish"}, "unknown command 'publish'"},
      {{"deploy"}, "deploy: name the project file (PROJECT.sig)"},
      {{"deploy", "a.sig"}, "deploy: name players with --player NAME-OR-ID, or use --all"},
      {{"deploy", "a.sig", "--all", "--player", "x"}, "deploy: --all and --player exclude each other"},
      {{"deploy", "a.sig", "--all", "--jobs", "0"}, "deploy: --jobs takes a number from 1 to 256, not '0'"},
      {{"deploy", "a.sig", "--all", "--jobs", "4x"}, "deploy: --jobs takes a number from 1 to 256, not '4x'"},
      {{"deploy", "a.sig", "--all", "--jobs"}, "option '--jobs' needs a value"},
      {{"deploy", "a.sig", "--player"}, "option '--player' needs a value"},
      {{"deploy", "a.sig", "b.sig", "--all"}, "deploy: one project only ('b.sig' is one too many)"},
      {{"deploy", "a.sig", "--all", "--dry-run"}, "deploy: unknown option '--dry-run'"},
      {{"compile"}, "compile: name the project file (PROJECT.sig)"},
      {{"compile", "a.sig", "-o"}, "option '-o' needs a value"},
      {{"compile", "a.sig", "--verbose"}, "compile: unknown option '--verbose'"},
  };
  // Messages are compared whole: unknown options and problems inside a subcommand carry its name
  // as a prefix, while a missing option value is reported without it.
  for (const auto& c : cases) {
    auto r = parse(c.words);
    ASSERT_FALSE(r.has_value()) << c.message;
    EXPECT_EQ(r.error().message, c.message);
  }
}
