// The feedback message as built, read back by Python's e-mail parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.hpp"
#include "feedback/feedback.hpp"
#include "relay_fixture.hpp"
#include "support/test_support.hpp"

namespace qs::feedback {
namespace {

using qs::test::feedback::parse_with_python;

// Fixing the date, Message-ID and boundary makes the whole message text predictable.
const MessageStamp kStamp{"Thu, 01 Jan 1970 00:00:00 +0000", "<id-1@quorvanta.test>", "=_qs_b"};
constexpr const char* kProduct = "feedback@quorvanta.test";

// The defaults supply a subject and an HTML body, so each test varies only what it checks.
FeedbackPayload payload(std::string name, std::string from, std::string subject = "Hello",
                        std::string html = "<p>Hi</p>", std::vector<FeedbackAttachment> atts = {}) {
  return FeedbackPayload{std::move(name), std::move(from), std::move(subject), std::move(html), std::move(atts)};
}

// Builds the mail and hands its text to Python's e-mail parser through the fixture. It then checks
// that the parse found no defects, no lone LF line ends and no line over 998 characters.
Json build_and_parse(const FeedbackPayload& p, const Json& settings = Json::object()) {
  auto mail = build_feedback_mail(p, kProduct, settings, kStamp);
  EXPECT_TRUE(mail.has_value()) << mail.error();
  // When the build fails, the failure is already recorded and a null Json is returned, so callers
  // find no members.
  if (!mail) return Json();
  Json parsed = parse_with_python(mail->message);
  EXPECT_EQ(parsed["defects"], Json::array()) << mail->message;
  EXPECT_EQ(parsed["bareLineFeeds"], 0);
  EXPECT_LE(parsed["maxLineLength"].get<int>(), 998);
  return parsed;
}

// The shape the parser reports for one mailbox.
Json addr(const std::string& name, const std::string& address) { return Json{{"name", name}, {"address", address}}; }

TEST(FeedbackMessage, ExactTextForAFixedStamp) {
  auto mail = build_feedback_mail(payload("Ann", "ann@example.org"), kProduct, Json::object(), kStamp);
  ASSERT_TRUE(mail) << mail.error();
  // The sender's address becomes the envelope sender, and the product mailbox becomes the
  // recipient.
  EXPECT_EQ(mail->envelope_from, "ann@example.org");
  EXPECT_EQ(mail->recipient, kProduct);
  // The body is multipart/mixed, with the HTML part first and the settings document, built from
  // the empty settings object, last; both parts are base64 and every line ends in CRLF.
  EXPECT_EQ(mail->message,
            "Date: Thu, 01 Jan 1970 00:00:00 +0000\r\n"
            "Message-ID: <id-1@quorvanta.test>\r\n"
            "From: Ann <ann@example.org>\r\n"
            "To: Quorvanta Signage <feedback@quorvanta.test>\r\n"
            "Reply-To: Ann <ann@example.org>\r\n"
            "Subject: Hello\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=\"=_qs_b\"\r\n"
            "\r\n"
            "--=_qs_b\r\n"
            "Content-Type: text/html; charset=utf-8\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "\r\n"
            "PHA+SGk8L3A+\r\n"
            "--=_qs_b\r\n"
            "Content-Type: application/json; charset=utf-8\r\n"
            "Content-Disposition: attachment; filename=\"settings.json\"\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "\r\n"
            "e30=\r\n"
            "--=_qs_b--\r\n");
  Json parsed = parse_with_python(mail->message);
  // dateValid reports whether the parser accepted the Date header.
  EXPECT_TRUE(parsed["dateValid"].get<bool>());
  EXPECT_EQ(parsed["headers"]["MIME-Version"], Json::array({"1.0"}));
  EXPECT_EQ(parsed["headers"]["Message-ID"], Json::array({"<id-1@quorvanta.test>"}));
}

TEST(FeedbackMessage, SenderAndReplyToFollowTheForm) {
  const Json product = addr("Quorvanta Signage", kProduct);
  // Each case gives the form's name and address, the From and Reply-To the parser should read, and
  // the expected envelope sender; a null reply_to means there is no Reply-To header.
  struct Case {
    std::string name, from;
    Json from_header, reply_to;
    std::string envelope;
  } cases[] = {
      {"  Ann Smith ", "  ann@example.org  ", addr("Ann Smith", "ann@example.org"), addr("Ann Smith", "ann@example.org"),
       "ann@example.org"},
      {"Ann", "", product, nullptr, kProduct},
      {"", "", product, nullptr, kProduct},
      {"   ", "ann@example.org", addr("", "ann@example.org"), addr("", "ann@example.org"), "ann@example.org"},
      {"O'Brien, \"Al\" \\ Co", "al@example.org", addr("O'Brien, \"Al\" \\ Co", "al@example.org"),
       addr("O'Brien, \"Al\" \\ Co", "al@example.org"), "al@example.org"},
      {"Zoë 日本語 Müller-Lüdenscheidt und eine sehr lange Abteilung für Rückmeldungen", "z@example.org",
       addr("Zoë 日本語 Müller-Lüdenscheidt und eine sehr lange Abteilung für Rückmeldungen", "z@example.org"),
       addr("Zoë 日本語 Müller-Lüdenscheidt und eine sehr lange Abteilung für Rückmeldungen", "z@example.org"),
       "z@example.org"},
      {"Al =?utf-8?B?Zm9v?= Bo", "al@example.org", addr("Al =?utf-8?B?Zm9v?= Bo", "al@example.org"),
       addr("Al =?utf-8?B?Zm9v?= Bo", "al@example.org"), "al@example.org"},
      {"Eve", "\"eve smith\"@[192.0.2.7]", addr("Eve", "\"eve smith\"@[192.0.2.7]"),
       addr("Eve", "\"eve smith\"@[192.0.2.7]"), "\"eve smith\"@[192.0.2.7]"},
  };
  // Blanks around the name and address are trimmed. With no address, From becomes the product
  // mailbox and Reply-To is left out, and a blank-only name gives an empty display name. Quotes,
  // commas, backslashes, non-ASCII text and text shaped like an encoded word all reach the reader
  // unchanged. A quoted local part and a domain literal are accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " / " + c.from);
    // The mail is built once directly to read the envelope fields, and once more through
    // build_and_parse to read the headers back.
    auto mail = build_feedback_mail(payload(c.name, c.from), kProduct, Json::object(), kStamp);
    ASSERT_TRUE(mail) << mail.error();
    EXPECT_EQ(mail->envelope_from, c.envelope);
    EXPECT_EQ(mail->recipient, kProduct);
    Json parsed = build_and_parse(payload(c.name, c.from));
    EXPECT_EQ(parsed["addresses"]["From"], Json::array({c.from_header}));
    EXPECT_EQ(parsed["addresses"]["To"], Json::array({product}));
    EXPECT_EQ(parsed["addresses"]["Reply-To"], c.reply_to.is_null() ? Json::array() : Json::array({c.reply_to}));
  }
  // Without a display name the mailbox is the bare address, not "<address>".
  auto bare = build_feedback_mail(payload("", "ann@example.org"), kProduct, Json::object(), kStamp);
  ASSERT_TRUE(bare);
  EXPECT_NE(bare->message.find("\r\nFrom: ann@example.org\r\n"), std::string::npos);
  EXPECT_NE(bare->message.find("\r\nReply-To: ann@example.org\r\n"), std::string::npos);
}

TEST(FeedbackMessage, NamesAndSubjectsCannotAddHeaders) {
  // Both the name and the subject carry a CRLF followed by a header line.
  Json parsed = build_and_parse(payload("Eve\r\nBcc: spy@evil.test", "eve@example.org", "Hi\r\nBcc: spy@evil.test"));
  EXPECT_EQ(parsed["headers"]["Bcc"], Json::array());
  // The subject reads back with its CRLF, so the break stayed inside the header value and started
  // no new header.
  EXPECT_EQ(parsed["headers"]["Subject"], Json::array({"Hi\r\nBcc: spy@evil.test"}));
  // Line breaks cannot live in a display name; they become blanks (which
  // Python's reader of names then collapses into one).
  EXPECT_EQ(parsed["addresses"]["From"], Json::array({addr("Eve Bcc: spy@evil.test", "eve@example.org")}));
}

TEST(FeedbackMessage, SubjectArrivesUnchanged) {
  // Sixty words make a subject far longer than one line, so it must span several lines and still
  // read back the same.
  const std::string words = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += (i ? " word" : "word") + std::to_string(i);
    return s;
  }();
  // The cases cover an empty subject, non-ASCII text, text shaped like an encoded word, blank
  // padding, a tab, 1500 letters with no blank to break at, and one non-ASCII letter between two
  // 200-letter runs. Each must read back exactly and stay within the line limit that
  // build_and_parse checks.
  const std::vector<std::string> subjects = {
      "Hello",
      "",
      "Grüße aus Köln 🎉 — schönen Tag",
      "=?utf-8?B?Zm9v?= is not an encoded word here",
      "  padded  and  spaced  ",
      "tab\there",
      words,
      std::string(1500, 'x'),
      std::string(200, 'x') + "ü" + std::string(200, 'y'),
  };
  for (const auto& s : subjects) {
    SCOPED_TRACE(s.substr(0, 60));
    Json parsed = build_and_parse(payload("Ann", "ann@example.org", s));
    EXPECT_EQ(parsed["headers"]["Subject"], Json::array({s}));
  }
}

TEST(FeedbackMessage, PartsInOrderWithContentUnchanged) {
  // A 5000-letter run and a bare LF check that the HTML body is carried intact.
  std::string html = "<p>Grüße</p><img src=\"data:image/png;base64," + std::string(5000, 'A') + "\">\n<p>end</p>";
  // The first data mixes line ends and includes a dot-only line and base64-looking text; the
  // second has a mime text that is not a content type.
  std::vector<FeedbackAttachment> atts = {
      {"notes.txt", "text/plain; charset=utf-8", "line one\nline two\r\n.\r\nPHA+ stays text\n"},
      {"data.csv", "this is not a type", "a,b\n1,2"},
  };
  // The player's password must not reach the settings attachment.
  Json settings = {{"theme", "dark"}, {"players", Json::array({{{"id", "player-1"}, {"dwsPassword", "pw-1"}}})}};
  Json parsed = build_and_parse(payload("Ann", "ann@example.org", "Parts", html, atts), settings);
  ASSERT_EQ(parsed["contentType"], "multipart/mixed");
  const Json& parts = parsed["parts"];
  // Four parts: the HTML body, the two attachments in their given order, and the settings
  // document.
  ASSERT_EQ(parts.size(), 4u);

  EXPECT_EQ(parts[0]["contentType"], "text/html");
  EXPECT_EQ(parts[0]["params"]["charset"], "utf-8");
  EXPECT_EQ(parts[0]["content"], html);

  EXPECT_EQ(parts[1]["contentType"], "text/plain");
  EXPECT_EQ(parts[1]["params"]["charset"], "utf-8");
  EXPECT_EQ(parts[1]["disposition"], "attachment");
  EXPECT_EQ(parts[1]["filename"], "notes.txt");
  EXPECT_EQ(parts[1]["content"], atts[0].data);

  // A mime text that is no content type falls back to plain UTF-8 text.
  EXPECT_EQ(parts[2]["contentType"], "text/plain");
  EXPECT_EQ(parts[2]["params"]["charset"], "utf-8");
  EXPECT_EQ(parts[2]["filename"], "data.csv");
  EXPECT_EQ(parts[2]["content"], "a,b\n1,2");

  EXPECT_EQ(parts[3]["contentType"], "application/json");
  EXPECT_EQ(parts[3]["params"]["charset"], "utf-8");
  EXPECT_EQ(parts[3]["disposition"], "attachment");
  EXPECT_EQ(parts[3]["filename"], "settings.json");
  // The settings text is pretty-printed with a two-space indent, keeps the members in their given
  // order, and has no dwsPassword.
  EXPECT_EQ(parts[3]["content"],
            "{\n  \"theme\": \"dark\",\n  \"players\": [\n    {\n      \"id\": \"player-1\"\n    }\n  ]\n}");
}

TEST(FeedbackMessage, AttachmentNamesAndTypesSurvive) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"résumé.txt", "text/plain"},
      {"a \"quoted\" \\ name.txt", "text/plain"},
      {"Übersicht über alle Rückmeldungen der Abteilung für Qualitätssicherung und Kundendienst.txt",
       "text/plain"},
      {"report.json", "application/json"},
      {"", "text/plain"},
  };
  std::vector<FeedbackAttachment> atts;
  // Each case gets a charset parameter and the data "x".
  for (const auto& [name, type] : cases) atts.push_back({name, type + "; charset=utf-8", "x"});
  // One more attachment has a quoted parameter that holds a blank.
  atts.push_back({"pic.svg", "image/svg+xml; name=\"a b.svg\"", "<svg/>"});
  Json parsed = build_and_parse(payload("Ann", "ann@example.org", "Names", "<p/>", atts));
  // The parts are the HTML body, one per case, the SVG and the settings document.
  ASSERT_EQ(parsed["parts"].size(), cases.size() + 3);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // Adding 1 skips the HTML part at index 0.
    const Json& p = parsed["parts"][i + 1];
    EXPECT_EQ(p["contentType"], cases[i].second);
    // The filename of the part with an empty name is not checked.
    if (!cases[i].first.empty()) {
      EXPECT_EQ(p["filename"], cases[i].first);
    }
  }
  const Json& svg = parsed["parts"][cases.size() + 1];
  EXPECT_EQ(svg["contentType"], "image/svg+xml");
  EXPECT_EQ(svg["params"]["name"], "a b.svg");
}

TEST(FeedbackMessage, InvalidAddressesAreRefused) {
  // The first case shows that the address is trimmed before it is quoted in the error. A
  // display-name form, a list of two addresses, a blank and a line break inside an address all
  // fail.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  no-at-sign  ", "Invalid e-mail address: 'no-at-sign'"},
      {"ann@", "Invalid e-mail address: 'ann@'"},
      {"@example.org", "Invalid e-mail address: '@example.org'"},
      {"ann smith@example.org", "Invalid e-mail address: 'ann smith@example.org'"},
      {"ann@example.org, bob@example.org", "Invalid e-mail address: 'ann@example.org, bob@example.org'"},
      {"Ann <ann@example.org>", "Invalid e-mail address: 'Ann <ann@example.org>'"},
      {"ann@exa\r\nmple.org", "Invalid e-mail address: 'ann@exa\r\nmple.org'"},
  };
  for (const auto& [from, error] : cases) {
    SCOPED_TRACE(from);
    auto mail = build_feedback_mail(payload("Ann", from), kProduct, Json::object(), kStamp);
    ASSERT_FALSE(mail);
    EXPECT_EQ(mail.error(), error);
  }
  // A misconfigured product mailbox fails with the address parser's reason alone.
  auto mail = build_feedback_mail(payload("Ann", ""), "not-an-address", Json::object(), kStamp);
  ASSERT_FALSE(mail);
  // This error carries no "Invalid e-mail address" prefix.
  EXPECT_EQ(mail.error(), "missing '@' in 'not-an-address'");
}

TEST(AddrSpec, AcceptsRfc5322AddressesOnly) {
  // Accepted: quoted local parts (including ones holding '@' or an escaped quote), domain
  // literals, single-label domains, and the full set of special characters in the local part.
  for (const char* ok : {"a@b", "first.last@example.com", "user+tag@sub.example.co.uk", "\"john doe\"@example.com",
                         "\"a@b\"@example.com", "\"q\\\"uote\"@example.com", "x@[192.0.2.1]", "x@localhost",
                         "!#$%&'*+-/=?^_`{|}~@example.com"}) {
    EXPECT_TRUE(check_addr_spec(ok)) << ok;
  }
  // Refused: empty parts, dots at either end or doubled, blanks, non-ASCII letters, two '@',
  // unterminated quotes or brackets, comments and angle brackets.
  for (const char* bad : {"", "plain", "@example.com", "a@", "a..b@example.com", ".a@example.com", "a.@example.com",
                          "a b@example.com", "a@exa mple.com", "ä@example.com", "a@b@c", "a@example..com",
                          "\"unterminated@example.com", "a@[1.2.3.4", "a(comment)@example.com", "<a@example.com>"}) {
    EXPECT_FALSE(check_addr_spec(bad)) << bad;
  }
}

TEST(ContentType, ParsedOrRefused) {
  // Type, subtype and parameter names come out lowercase with the blanks dropped, and a quoted
  // value loses its quotes unless it needs them, as "a b.png" does. A missing subtype, a bare ';',
  // a parameter with no value, an unterminated quote, a blank inside, a CRLF, and multipart and
  // message types are all refused.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"text/plain", "text/plain"},
      {"text/plain; charset=utf-8", "text/plain; charset=utf-8"},
      {" Text/CSV ; Charset = \"utf-8\" ", "text/csv; charset=utf-8"},
      {"image/png; name=\"a b.png\"", "image/png; name=\"a b.png\""},
      {"application/vnd.ms-excel", "application/vnd.ms-excel"},
      {"", std::nullopt},
      {"text", std::nullopt},
      {"text/", std::nullopt},
      {"text/plain;", std::nullopt},
      {"text/plain; charset", std::nullopt},
      {"text/plain; charset=\"utf-8", std::nullopt},
      {"text plain", std::nullopt},
      {"text/plain\r\nBcc: spy@evil.test", std::nullopt},
      {"multipart/mixed; boundary=x", std::nullopt},
      {"message/rfc822", std::nullopt},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(normalize_content_type(in), out) << in;
}

TEST(MailDate, Rfc5322Form) {
  // The second argument is the offset from UTC in minutes: 60 gives +0100 with the clock an hour
  // ahead, and -210 gives -0330, three and a half hours behind.
  EXPECT_EQ(format_mail_date(0, 0), "Thu, 01 Jan 1970 00:00:00 +0000");
  EXPECT_EQ(format_mail_date(1741097109, 60), "Tue, 04 Mar 2025 15:05:09 +0100");
  EXPECT_EQ(format_mail_date(1741097109, -210), "Tue, 04 Mar 2025 10:35:09 -0330");
  // A leap day.
  EXPECT_EQ(format_mail_date(1709164800, 0), "Thu, 29 Feb 2024 00:00:00 +0000");
}

TEST(MailStamp, FreshStampsDiffer) {
  // Two stamps made one after the other must differ in both Message-ID and boundary.
  auto a = fresh_stamp("quorvanta.test"), b = fresh_stamp("quorvanta.test");
  EXPECT_NE(a.message_id, b.message_id);
  EXPECT_NE(a.boundary, b.boundary);
  // With an empty name and address the message still parses, with a valid date, the stamp's
  // Message-ID, and two parts: the HTML body and the settings document.
  Json parsed = parse_with_python(build_feedback_mail(payload("", ""), kProduct, Json::object(), a)->message);
  EXPECT_TRUE(parsed["dateValid"].get<bool>());
  EXPECT_EQ(parsed["headers"]["Message-ID"], Json::array({a.message_id}));
  EXPECT_EQ(parsed["parts"].size(), 2u);
}

TEST(FeedbackPayload, ReadErrorsNameTheMember) {
  // The extra unknown key must be ignored.
  const Json good = {{"displayName", "Ann"}, {"fromEmail", "ann@example.org"}, {"subject", "S"}, {"htmlBody", "<p/>"},
                     {"attachments", Json::array({{{"name", "n"}, {"mime", "text/plain"}, {"data", "d"}}})},
                     {"unknownKey", 1}};
  auto ok = payload_from_json(good);
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->attachments.size(), 1u);
  EXPECT_EQ(ok->attachments[0].data, "d");

  // These helpers make copies of good, with one member removed or one value replaced at a JSON
  // pointer.
  auto without = [&](const std::string& key) {
    Json j = good;
    j.erase(key);
    return j;
  };
  auto with = [&](const Json::json_pointer& ptr, Json v) {
    Json j = good;
    j[ptr] = std::move(v);
    return j;
  };
  // Each error names the member in backticks as a path with array indexes and dotted members, and
  // gives the JSON type it found; a non-object at the top level has no member name.
  const std::vector<std::pair<Json, std::string>> cases = {
      {without("fromEmail"), "missing member `fromEmail`"},
      {without("attachments"), "missing member `attachments`"},
      {with(Json::json_pointer("/subject"), 3), "`subject`: expected a string, found number"},
      {with(Json::json_pointer("/attachments"), "none"), "`attachments`: expected an array, found string"},
      {with(Json::json_pointer("/attachments/0"), 1), "`attachments[0]`: expected an object, found number"},
      {with(Json::json_pointer("/attachments/0/mime"), nullptr), "`attachments[0].mime`: expected a string, found null"},
      {Json::array(), "expected an object, found array"},
  };
  for (const auto& [j, error] : cases) {
    auto r = payload_from_json(j);
    ASSERT_FALSE(r) << j.dump();
    EXPECT_EQ(r.error(), error);
  }
  // A missing member nested inside an attachment is named by its full path.
  Json missing_data = good;
  missing_data["attachments"][0].erase("data");
  EXPECT_EQ(payload_from_json(missing_data).error(), "missing member `attachments[0].data`");
}

TEST(FeedbackSettings, AttachedDocumentHasNoPasswords) {
  // The players are a record with an id, an entry that is not an object, a record without an id,
  // and a record with no password.
  Json doc = Json::parse(R"({"theme":"dark","players":[
      {"id":"player-1","name":"Lobby","dwsPassword":"pw-lobby"},
      "not a record",
      {"name":"no id","dwsPassword":"pw-noid"},
      {"id":"player-2","ip":"10.0.0.2"}],
    "dwsPassword":"top-level stays"})");
  std::string text = settings_attachment_text(doc);
  // Passwords are removed even from records that have no id.
  EXPECT_EQ(text.find("pw-lobby"), std::string::npos);
  EXPECT_EQ(text.find("pw-noid"), std::string::npos);
  Json back = Json::parse(text);
  // No entry is removed; the entry that is not an object stays as it was.
  EXPECT_EQ(back["players"].size(), 4u);
  EXPECT_EQ(back["players"][0], Json::parse(R"({"id":"player-1","name":"Lobby"})"));
  EXPECT_EQ(back["players"][1], "not a record");
  EXPECT_EQ(back["players"][3], Json::parse(R"({"id":"player-2","ip":"10.0.0.2"})"));
  // Only entries of the players array lose dwsPassword; the top-level one stays.
  EXPECT_EQ(back["dwsPassword"], "top-level stays");

  // An empty object prints as {} on one line, while an array is pretty-printed.
  EXPECT_EQ(settings_attachment_text(Json::object()), "{}");
  EXPECT_EQ(settings_attachment_text(Json::parse("[1,2]")), "[\n  1,\n  2\n]");
  // When players is an object rather than an array, it is left alone.
  EXPECT_EQ(settings_attachment_text(Json::parse(R"({"players":{"dwsPassword":"x"}})")),
            "{\n  \"players\": {\n    \"dwsPassword\": \"x\"\n  }\n}");
}

TEST(FeedbackSettings, AttachmentFromTheStoredDocument) {
  // The temporary home gives the test its own config directory, which starts with no settings
  // file.
  qs::test::TempHome home;
  // With no file, the stored settings read as an empty object.
  EXPECT_EQ(config::read_settings_on_disk(), Json::object());
  const auto file = home.config_dir() / "settings.json";
  // Unparseable text, trailing text after a value and an empty file all read as an empty object,
  // while a valid array or object is kept as stored.
  const std::vector<std::pair<std::string, Json>> cases = {
      {"{", Json::object()},
      {"{\"a\":1} trailing", Json::object()},
      {"", Json::object()},
      {"[1,2]", Json::parse("[1,2]")},
      {"{\n  \"z\": 1,\n  \"a\": {\"b\": null}\n}", Json::parse(R"({"z":1,"a":{"b":null}})")},
  };
  for (const auto& [text, expected] : cases) {
    // Each case overwrites the same file before it is read.
    qs::test::write_file(file, text);
    EXPECT_EQ(config::read_settings_on_disk(), expected) << text;
  }
  // Member order as stored is kept in the attachment.
  EXPECT_EQ(settings_attachment_text(config::read_settings_on_disk()), "{\n  \"z\": 1,\n  \"a\": {\n    \"b\": null\n  }\n}");
}

}  // namespace
}  // namespace qs::feedback
