// Reading feeds: the three feed kinds, the item fields, and documents refused.
#include <gtest/gtest.h>

#include <string>

#include "rss/feed.hpp"

using qs::rss::parse_feed;
using qs::rss::RssPreviewResult;

namespace {

// Records a test failure carrying the parser's error text, then returns an empty result so the
// calling test keeps running instead of crashing on value().
RssPreviewResult parsed(const std::string& xml) {
  auto r = parse_feed(xml);
  EXPECT_TRUE(r.has_value()) << r.error();
  return r.value_or(RssPreviewResult{});
}

// For count 3 this builds items titled "Item 1", "Item 2" and "Item 3" under a channel titled
// "Many".
std::string rss_items(int count) {
  std::string xml = "<rss version=\"2.0\"><channel><title>Many</title>";
  for (int i = 1; i <= count; ++i) xml += "<item><title>Item " + std::to_string(i) + "</title></item>";
  return xml + "</channel></rss>";
}

// The first item of a one-item RSS 2.0 feed whose item body is `item_xml`.
qs::rss::RssPreviewItem first_item(const std::string& item_xml) {
  // Declares the media and content prefixes, so case bodies that use media:thumbnail or
  // content:encoded are well formed; an undeclared prefix such as dc: makes the whole document
  // refused.
  auto r = parsed(
      "<rss xmlns:media=\"http://search.yahoo.com/mrss/\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">"
      "<channel><title>T</title><item>" +
      item_xml + "</item></channel></rss>");
  EXPECT_EQ(r.items.size(), 1u);
  // A default item is returned when nothing was parsed, so the table-driven loops report a wrong
  // field instead of reading past an empty vector.
  return r.items.empty() ? qs::rss::RssPreviewItem{} : r.items.front();
}

}  // namespace

// Items are capped at twelve: thirty in gives the first twelve in document order, while three in,
// being under the cap, keeps all three.
TEST(FeedParse, Rss2KeepsTheFirstTwelveItemsInOrder) {
  auto r = parsed(rss_items(30));
  EXPECT_EQ(r.source_name, "Many");
  ASSERT_EQ(r.items.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(r.items[i].title, "Item " + std::to_string(i + 1));
  EXPECT_EQ(parsed(rss_items(3)).items.size(), 3u);
}

TEST(FeedParse, AtomFeedUsesIconThenLogoAndSummaryAsLead) {
  auto r = parsed(R"(<?xml version="1.0" encoding="utf-8"?>
    <feed xmlns="http://www.w3.org/2005/Atom">
      <title type="text"> Atom News </title>
      <logo>https://example.org/logo.png</logo>
      <icon>https://example.org/icon.ico</icon>
      <entry><title>First</title><summary>Short &lt;b&gt;news&lt;/b&gt;</summary>
        <content type="html">Long text</content></entry>
      <entry><title>Second</title><content type="html">&lt;p&gt;Only content&lt;/p&gt;</content></entry>
    </feed>)");
  EXPECT_EQ(r.source_name, "Atom News");
  // The icon wins even though the logo comes first in the document. The title's surrounding blanks
  // are trimmed.
  EXPECT_EQ(r.source_logo, "https://example.org/icon.ico");
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].title, "First");
  // Summary beats content for the lead. The escaped markup in the summary is decoded to tags
  // first, then stripped, which leaves "Short news".
  EXPECT_EQ(r.items[0].lead, "Short news");
  EXPECT_EQ(r.items[1].lead, "Only content");
  EXPECT_EQ(r.items[1].image, "");

  // A blank icon counts as absent, so the logo is used.
  EXPECT_EQ(parsed("<feed><logo>L</logo><icon>  </icon></feed>").source_logo, "L");
  EXPECT_EQ(parsed("<rss><channel><image><url> U </url></image></channel></rss>").source_logo, "U");
  // In RSS a channel logo also beats image/url, and the url's surrounding blanks are trimmed.
  EXPECT_EQ(parsed("<rss><channel><logo>L</logo><image><url>U</url></image></channel></rss>").source_logo, "L");
  EXPECT_EQ(parsed("<rss><channel><title>x</title></channel></rss>").source_logo, "");
}

TEST(FeedParse, Rss1ItemsBesideTheChannelAreFound) {
  auto r = parsed(R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
      <channel rdf:about="https://example.org/"><title>RDF Feed</title>
        <image rdf:resource="https://example.org/i.png"/></channel>
      <image rdf:about="https://example.org/i.png"><url>https://example.org/i.png</url></image>
      <item rdf:about="a"><title>One</title><description>First one</description></item>
      <item rdf:about="b"><title>Two</title></item>
    </rdf:RDF>)");
  EXPECT_EQ(r.source_name, "RDF Feed");
  EXPECT_EQ(r.source_logo, "");  // the channel's own image child carries no url
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].title, "One");
  EXPECT_EQ(r.items[0].lead, "First one");
  EXPECT_EQ(r.items[1].title, "Two");
}

// An item is found however deeply it is nested. Items come in document order, and once any item
// exists, entries such as E are ignored.
TEST(FeedParse, ItemsWinOverEntriesAndAreFoundAtAnyDepth) {
  auto r = parsed(
      "<root><title>Mixed</title><entry><title>E</title></entry>"
      "<group><deeper><item><title>I1</title></item></deeper></group><item><title>I2</title></item></root>");
  EXPECT_EQ(r.source_name, "Mixed");
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].title, "I1");
  EXPECT_EQ(r.items[1].title, "I2");
}

TEST(FeedParse, NamesAreComparedByLocalNameOnly) {
  auto r = parsed(R"(<a:feed xmlns:a="http://www.w3.org/2005/Atom"><a:title>Prefixed</a:title>
      <a:entry><a:title>E</a:title><a:content>Body</a:content></a:entry></a:feed>)");
  EXPECT_EQ(r.source_name, "Prefixed");
  ASSERT_EQ(r.items.size(), 1u);
  EXPECT_EQ(r.items[0].lead, "Body");
  // Case matters.
  EXPECT_TRUE(parsed("<rss><channel><Title>x</Title><Item><title>i</title></Item></channel></rss>").items.empty());
  EXPECT_EQ(parsed("<rss><channel><Title>x</Title></channel></rss>").source_name, "");
}

// Leads are sought in the order description, summary, content:encoded, content. A description of
// blanks only counts as empty, so the next source is used. CDATA markup is stripped like escaped
// markup.
TEST(FeedParse, DescriptionSourcesInOrder) {
  struct Case {
    const char* item;
    const char* lead;
  } cases[] = {
      {"<description>D</description><summary>S</summary>", "D"},
      {"<description>  </description><summary>S</summary><content:encoded>E</content:encoded>", "S"},
      {"<content:encoded><![CDATA[<p>Encoded</p>]]></content:encoded><content>C</content>", "Encoded"},
      {"<content>C</content>", "C"},
      {"<title>no body</title>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(first_item(c.item).lead, c.lead) << c.item;
}

TEST(FeedParse, ChildTextJoinsAllTextBelowAndTrims) {
  // Title text joins every descendant text node and CDATA section, with entities expanded, then
  // trims only the ends. Unlike leads, titles are not tag-stripped, so the literal "<raw>" from
  // the CDATA survives.
  auto r = parsed("<rss><channel><title>\n  Big <b>bold</b> <![CDATA[<raw> & ]]>&amp; more\t</title>"
                  "<item><title>a<x>b<y>c</y></x>d</title></item></channel></rss>");
  EXPECT_EQ(r.source_name, "Big bold <raw> & & more");
  ASSERT_EQ(r.items.size(), 1u);
  EXPECT_EQ(r.items[0].title, "abcd");
}

// strip_tags drops each run from '<' to the next '>', and a lone '>' too. It drops everything
// after an unclosed '<' and collapses any whitespace run, non-breaking space included, to one
// blank, trimming the ends. Entities are left unexpanded. For "<<a>>b", "<<a>" goes as one tag,
// then the lone '>' goes, leaving "b".
TEST(FeedParse, StripTags) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<p>Hello<br>  world &amp; more</p>", "Hello world &amp; more"},
      {"a > b", "a b"},
      {"  lead\n\tand\u00a0trail\u2003 ", "lead and trail"},
      {"x<unclosed tag", "x"},
      {"<<a>>b", "b"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(qs::rss::strip_tags(c.in), c.out) << c.in;
}

// An image enclosure needs a type beginning exactly "image/" and a url. A media:content with a
// url, even a video inside media:group, beats the thumbnail. Without either, an img src from the
// decoded description is used.
TEST(FeedParse, ItemImage) {
  struct Case {
    const char* item;
    const char* image;
  } cases[] = {
      {R"(<enclosure type="audio/mpeg" url="a.mp3"/><media:thumbnail url="thumb.jpg"/>)", "thumb.jpg"},
      {R"(<enclosure type="image/jpeg"/><media:thumbnail url="thumb.jpg"/>)", "thumb.jpg"},
      {R"(<enclosure type="image/jpeg" url="enc.jpg"/><media:thumbnail url="thumb.jpg"/>)", "enc.jpg"},
      // Only the first image enclosure is looked at.
      {R"(<enclosure type="image/png"/><enclosure type="image/png" url="second.png"/>)", ""},
      {R"(<enclosure type="Image/png" url="caps.png"/>)", ""},
      {R"(<media:group><media:content type="video/mp4" url="v.mp4"/></media:group><media:thumbnail url="t.jpg"/>)",
       "v.mp4"},
      {R"(<media:content medium="image"/><media:thumbnail url="t.jpg"/>)", "t.jpg"},
      {R"(<description>&lt;img src=bare.jpg&gt;&lt;img alt="x" src="quoted.jpg"&gt;</description>)", "quoted.jpg"},
      {R"(<description>&lt;img data-src='lazy.jpg' src="real.jpg"&gt;</description>)", "lazy.jpg"},
      {R"(<description>&lt;img src=""&gt;&lt;IMG src="upper.jpg"&gt;</description>)", ""},
      {R"(<description>&lt;img src="open.jpg</description>)", ""},
      {R"(<description>&lt;img src='no-close-bracket.jpg'</description>)", "no-close-bracket.jpg"},
      {R"(<description>&lt;img src=" spaced &amp;amp; kept "&gt;</description>)", " spaced &amp; kept "},
      {R"(<enclosure type="image/gif" url="../rel.gif"/>)", "../rel.gif"},
  };
  for (const auto& c : cases) EXPECT_EQ(first_item(c.item).image, c.image) << c.item;
}

// Every case fails with the "not a valid feed: " frame. Any document with a DOCTYPE is refused
// with one fixed reason, before its entities or external subset are touched.
TEST(FeedParse, RefusedDocumentsAreNotValidFeeds) {
  const char* cases[] = {
      "<!DOCTYPE rss><rss><channel/></rss>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE rss SYSTEM \"http://127.0.0.1:9/evil.dtd\">\n<rss/>",
      // A billion-laughs attempt never gets its entities declared.
      "<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]><rss>&lol2;</rss>",
      "<rss><channel><title>x</channel></rss>",
      "<rss><channel>",
      "<rss/><rss/>",
      "<rss/>trailing words",
      "",
      "just text",
      "<rss><title a='1' b='2></rss>",
  };
  for (const char* xml : cases) {
    auto r = parse_feed(xml);
    ASSERT_FALSE(r.has_value()) << xml;
    EXPECT_TRUE(r.error().starts_with("not a valid feed: ")) << r.error();
    if (std::string_view(xml).find("<!DOCTYPE") != std::string_view::npos) {
      EXPECT_EQ(r.error(), "not a valid feed: document type declarations are not allowed");
    }
  }
}

// Each error names what broke and where, such as the undeclared entity, the unbound prefix, the
// repeated attribute or the bad character reference value.
TEST(FeedParse, DocumentsAConformingParserRefuses) {
  // A page script on the player reads feeds with a conforming parser; a preview
  // that shows items where the player shows none would mislead.
  struct Case {
    const char* xml;
    const char* reason;
  } cases[] = {
      {"<rss><channel><title>A&nbsp;B</title></channel></rss>", "nbsp"},
      {"<rss><channel><dc:title>x</dc:title></channel></rss>", "dc"},
      {"<rss><item a='1' a='2'/></rss>", "a"},
      {"<rss><title>cut&#0;here</title></rss>", "value 0"},
      {"<rss><title>&#xD800;</title></rss>", "value 55296"},
      {"<rss xmlns:x='urn:x' xmlns:y='urn:x'><i x:a='1' y:a='2'/></rss>", "a"},
  };
  for (const auto& c : cases) {
    auto r = parse_feed(c.xml);
    ASSERT_FALSE(r.has_value()) << c.xml;
    EXPECT_TRUE(r.error().starts_with("not a valid feed: ")) << r.error();
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("line 1"), std::string::npos) << r.error();
  }
}

TEST(FeedParse, ReferencesAndEncodings) {
  // Predefined entities and character references expand; the declared encoding
  // is not consulted, the text is read as UTF-8.
  auto r = parsed("<?xml version='1.0' encoding='ISO-8859-1'?>"
                  "<rss><channel><title>&lt;&#65;&#x42;&gt; caf\xC3\xA9 &#x1F600;</title></channel></rss>");
  EXPECT_EQ(r.source_name, "<AB> caf\xC3\xA9 \xF0\x9F\x98\x80");
  // Bytes that are no UTF-8 make the document unreadable, not garbled.
  EXPECT_FALSE(parse_feed("<rss><title>caf\xE9</title></rss>").has_value());
}

TEST(FeedParse, NestingBeyondTheParsersLimitIsRefused) {
  std::string deep;
  // One hundred thousand open elements, never closed. Whichever limit trips first, the error keeps
  // the usual frame.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  auto r = parse_feed(deep);
  ASSERT_FALSE(r.has_value());
  EXPECT_TRUE(r.error().starts_with("not a valid feed: ")) << r.error();
}

TEST(FeedParse, NonFeedDocumentYieldsNoItems) {
  // A title under head is not taken as the feed's name, and a page with no item or entry yields an
  // empty result rather than an error.
  auto r = parsed("<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>Page</title></head><body/></html>");
  EXPECT_EQ(r.source_name, "");
  EXPECT_TRUE(r.items.empty());
}

TEST(FeedParse, JsonHasEveryMemberInOrder) {
  auto j = qs::rss::to_json(parsed("<rss><channel><item/></channel></rss>"));
  // Every key is written even when empty, in this fixed order, using camelCase names.
  EXPECT_EQ(j.dump(), R"({"sourceName":"","sourceLogo":"","items":[{"title":"","lead":"","image":""}]})");
}
