// preview_rss_feed of a 10 MiB feed served on loopback, against `xmllint --noout`
// on the same file in the same run. Prints both times and their ratio.
//
//   <build>/bench/rss_preview [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "../tests/fakes/http_fixture.hpp"
#include "rss/preview.hpp"

namespace {

// A realistic feed: items with markup in their descriptions, enclosures and
// media elements, just under the 10 MiB body limit.
std::string make_feed(std::size_t target) {
  // Items are added while the size is under target minus 2048. That margin is larger than one item
  // plus the tail, so the finished feed stays just under target.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<rss version=\"2.0\" xmlns:media=\"http://search.yahoo.com/mrss/\" "
      "xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">\n<channel>\n"
      "<title>Benchmark News</title><link>https://news.example/</link>\n"
      "<image><url>https://news.example/logo.png</url></image>\n";
  const std::string tail = "</channel>\n</rss>\n";
  for (int i = 0; xml.size() < target - 2048; ++i) {
    // Every {0} takes i, so each item gets its own title, link, guid and image URLs.
    xml += fmt::format(
        "<item><title>Headline number {0} &amp; more</title><link>https://news.example/a/{0}</link>"
        "<guid isPermaLink=\"false\">id-{0}</guid><pubDate>Mon, 01 Jan 2024 10:00:00 GMT</pubDate>"
        "<description>&lt;p&gt;Lead paragraph of story {0}, with &lt;b&gt;bold&lt;/b&gt; words and "
        "&lt;a href=\"https://news.example/a/{0}\"&gt;a link&lt;/a&gt;.&lt;/p&gt;&lt;img src=\"https://img.example/"
        "{0}.jpg\" alt=\"\"&gt;</description>"
        "<content:encoded><![CDATA[<p>Full text of story {0}. Lorem ipsum dolor sit amet, consectetur adipiscing "
        "elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.</p>]]></content:encoded>"
        "<enclosure type=\"image/jpeg\" length=\"1234\" url=\"https://img.example/{0}-large.jpg\"/>"
        "<media:thumbnail url=\"https://img.example/{0}-thumb.jpg\" width=\"120\" height=\"80\"/></item>\n",
        i);
  }
  xml += tail;
  return xml;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  // runs is at least 1, so the means below never divide by zero.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  // Uses the test fixture helpers to create the scratch directory and write the feed.
  auto dir = qs::test::fixture_detail::make_temp_dir("qs-bench-rss");
  auto feed_path = dir / "feed.xml";
  const std::string feed = make_feed(10 * 1024 * 1024);
  // The server and xmllint read this same file, so both parse identical bytes.
  qs::test::fixture_detail::write_text(feed_path, feed);

  double best_preview = 1e9, total_preview = 0, best_lint = 1e9, total_lint = 0;
  std::size_t items = 0;
  {
    // The server lives only in this block, which ends before the directory is removed.
    qs::test::HttpFixture server(qs::Json{{"/feed.xml", {{"body_file", feed_path.string()}}}});
    const auto url = server.url("/feed.xml");
    for (int i = 0; i < runs; ++i) {
      auto start = std::chrono::steady_clock::now();
      // The timed span includes the HTTP fetch over loopback, not just the parse.
      auto result = qs::rss::preview_rss_feed(url);
      double t = seconds_since(start);
      if (!result) {
        std::fprintf(stderr, "preview failed: %s\n", result.error().c_str());
        return 1;
      }
      // The item count reported is that of the last run.
      items = result->items.size();
      // Best keeps the minimum and total feeds the mean. The starting 1e9 s exceeds any real run.
      best_preview = std::min(best_preview, t);
      total_preview += t;

      start = std::chrono::steady_clock::now();
      // The xmllint time includes starting the process.
      int status = qs::test::fixture_detail::run_quietly({"xmllint", "--noout", feed_path.string()});
      t = seconds_since(start);
      if (status != 0) {
        std::fprintf(stderr, "xmllint failed with status %d\n", status);
        return 1;
      }
      best_lint = std::min(best_lint, t);
      total_lint += t;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);

  std::printf("feed: %zu bytes, %zu preview items, %d runs\n", feed.size(), items, runs);
  std::printf("preview_rss_feed (fetch over loopback + decode + parse): best %.1f ms, mean %.1f ms\n",
              best_preview * 1e3, total_preview / runs * 1e3);
  std::printf("xmllint --noout (read file + parse, process start included): best %.1f ms, mean %.1f ms\n",
              best_lint * 1e3, total_lint / runs * 1e3);
  // Dividing the totals gives the ratio of the means, because both totals are over the same number
  // of runs.
  std::printf("ratio preview / xmllint: best %.2f, mean %.2f\n", best_preview / best_lint, total_preview / total_lint);
  return 0;
}
