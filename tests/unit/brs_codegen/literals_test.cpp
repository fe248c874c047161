/*
 * Pins down three text escaping helpers used by code generation. brs_string_literal wraps text in
 * double quotes unchanged, or refuses it when it holds a double quote, CR or LF.
 * js_single_quoted_literal escapes only single quote, backslash, CR and LF. quoted_for_message
 * renders any value readably inside error texts, which is how refusals show the offending value.
 */
#include <gtest/gtest.h>

#include "brs_codegen/literals.hpp"

namespace qs::brs_codegen {
namespace {

const std::string kRefusal =
    "value cannot be embedded in a BrightScript string literal (contains a quote or line break, and BrightScript "
    "has no string escape mechanism): ";

TEST(BrsStringLiteral, WrapsEverythingButQuotesAndLineBreaksUnchanged) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"https://a.example/?q=1&r=2", "\"https://a.example/?q=1&r=2\""},
      {"back\\slash", "\"back\\slash\""},
      {"it's {braces} and tabs\t", "\"it's {braces} and tabs\t\""},
      {"Grüße – 日本", "\"Grüße – 日本\""},
  };
  for (const auto& [in, want] : cases) {
    auto got = brs_string_literal(in);
    ASSERT_TRUE(got) << in;
    EXPECT_EQ(*got, want);
  }
}

TEST(BrsStringLiteral, RefusesQuotesAndLineBreaksShowingTheValueQuoted) {
  const std::pair<std::string, std::string> cases[] = {
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\nb", R"("a\nb")"},
      {"a\rb", R"("a\rb")"},
      {"tab\tand \\ and \"", R"("tab\tand \\ and \"")"},
      {"\"", R"("\"")"},
  };
  // The shown value is quoted_for_message output, so tab and backslash also appear escaped even
  // though they alone would not be refused.
  for (const auto& [in, shown] : cases) {
    auto got = brs_string_literal(in);
    ASSERT_FALSE(got) << in;
    EXPECT_EQ(got.error(), kRefusal + shown);
  }
}

TEST(JsSingleQuotedLiteral, EscapesQuoteBackslashAndLineBreaksOnly) {
  // Double quotes and tabs pass through unchanged. In the input backslash followed by quote, each
  // character gets its own backslash, giving '\\\''.
  const std::pair<std::string, std::string> cases[] = {
      {"", "''"},
      {"https://x.example/feed", "'https://x.example/feed'"},
      {"o'neil", R"('o\'neil')"},
      {"c:\\feeds", R"('c:\\feeds')"},
      {"a\nb\rc", R"('a\nb\rc')"},
      {"say \"hi\"\t", "'say \"hi\"\t'"},
      {"\\'", R"('\\\'')"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(js_single_quoted_literal(in), want) << in;
}

TEST(QuotedForMessage, EscapesQuotesBackslashesAndControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"180", R"("180")"},
      {"90 ", R"("90 ")"},
      {"", R"("")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\r\t", R"("\n\r\t")"},
      {std::string("x\0y", 3), R"("x\0y")"},
      {"\x1b[0m\x7f", R"("\u{1b}[0m\u{7f}")"},
      {"it's ü", "\"it's ü\""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(quoted_for_message(in), want);
}

}  // namespace
}  // namespace qs::brs_codegen
