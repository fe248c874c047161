/*
 * Covers the conversion between JSON and the design and player models: which defaults fill missing
 * keys, how strictly each value is typed, how errors name the failing key with its path, and the
 * order in which keys are written back. Most tests patch one spot of base_design through a JSON
 * pointer and run design_from_json. Some then run design_to_json to check a round trip. The file
 * also checks the image file names given by Background and Overlay, and the parser that refuses
 * repeated keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model_json.hpp"
#include "text/utf8.hpp"

using qs::Json;
using namespace qs::model;

namespace {

// Uses the library's throwing parser, so it is fed only valid literals.
Json parse(const char* text) { return Json::parse(text); }

// Keys come in iteration order, which the ordering tests compare with the expected table order.
std::vector<std::string> keys_of(const Json& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

// A small valid design; tests patch one spot of it.
Json base_design() {
  // The first widget has no kind and the second is rss. Beyond that, every widget and the video
  // carry only required keys, so the rest must come from defaults.
  return parse(R"({
    "id": "d-1", "name": "Lobby",
    "background": {"kind": "color"},
    "widgets": [
      {"id": "w-1", "x": 0, "y": 0, "width": 100, "height": 50, "url": "https://a.example"},
      {"id": "w-2", "kind": "rss", "x": 10, "y": 20, "width": 300, "height": 200, "url": "https://b.example/feed"}
    ],
    "videos": [
      {"id": "v-1", "x": 5, "y": 6, "width": 640, "height": 360, "sourceUrl": "rtsp://c.example/s"}
    ]
  })");
}

}  // namespace

TEST(DesignJson, SparseDesignTakesEveryDefault) {
  // Only id, name and background.kind are given, so every other field must hold its default: 1920
  // × 1080, rotation "90", frame rate "60p" and background mode 3.
  auto d = design_from_json(parse(R"({"id":"d-1","name":"n","background":{"kind":"color"}})"));
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->targetWidth, 1920u);
  EXPECT_EQ(d->targetHeight, 1080u);
  EXPECT_EQ(d->rotationDirection, "90");
  EXPECT_EQ(d->frameRate, "60p");
  EXPECT_EQ(d->background.kind, BackgroundKind::Color);
  EXPECT_EQ(d->background.color, "#000000");
  EXPECT_EQ(d->background.imagePath, "");
  EXPECT_EQ(d->background.mode, 3);
  EXPECT_EQ(d->background.htmlUrl, "");
  EXPECT_EQ(d->layoutMode, LayoutMode::Background);
  EXPECT_TRUE(d->widgets.empty());
  EXPECT_TRUE(d->videos.empty());
  // No overlay key at all: the all-zero image overlay.
  EXPECT_EQ(d->overlay.kind, OverlayKind::Image);
  EXPECT_EQ(d->overlay.imagePath, "");
  EXPECT_EQ(d->overlay.htmlUrl, "");
  EXPECT_EQ(d->overlay.x, 0);
  EXPECT_EQ(d->overlay.y, 0);
  EXPECT_EQ(d->overlay.width, 0);
  EXPECT_EQ(d->overlay.height, 0);
}

TEST(DesignJson, PresentButEmptyOverlayGetsTheCentredRectangle) {
  // An empty overlay object is filled differently from a missing one. 720, 405, 480, 270 is a
  // quarter-size rectangle centred on 1920 × 1080, since (1920 − 480) / 2 = 720 and (1080 − 270) /
  // 2 = 405.
  auto d = design_from_json(parse(R"({"id":"d","name":"n","background":{"kind":"html"},"overlay":{}})"));
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->overlay.kind, OverlayKind::Image);
  EXPECT_EQ(d->overlay.x, 720);
  EXPECT_EQ(d->overlay.y, 405);
  EXPECT_EQ(d->overlay.width, 480);
  EXPECT_EQ(d->overlay.height, 270);

  // Completed key by key: a partial overlay keeps what it has.
  d = design_from_json(parse(R"({"id":"d","name":"n","background":{"kind":"html"},"overlay":{"kind":"html","y":7}})"));
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->overlay.kind, OverlayKind::Html);
  // x still comes from the centred default, while y keeps the given 7.
  EXPECT_EQ(d->overlay.x, 720);
  EXPECT_EQ(d->overlay.y, 7);
}

TEST(DesignJson, SparseWidgetAndVideoTakeDefaults) {
  auto d = design_from_json(base_design());
  ASSERT_TRUE(d) << d.error();
  ASSERT_EQ(d->widgets.size(), 2u);
  const Widget& w = d->widgets[0];
  // The first widget has no kind, so it defaults to html. The rss options still get their
  // defaults, with interval 8 and the picture on top.
  EXPECT_EQ(w.kind, WidgetKind::Html);
  EXPECT_FALSE(w.previewContent);
  EXPECT_FALSE(w.suppressPopups);
  EXPECT_FALSE(w.autoReload);
  EXPECT_EQ(w.titleFontSize, RssFontSize::Medium);
  EXPECT_EQ(w.leadFontSize, RssFontSize::Medium);
  EXPECT_EQ(w.intervalSeconds, 8u);
  EXPECT_EQ(w.pictureLocation, RssPictureLocation::Top);
  EXPECT_EQ(w.bottomMarginPx, 0);
  EXPECT_EQ(d->widgets[1].kind, WidgetKind::Rss);
  ASSERT_EQ(d->videos.size(), 1u);
  // Video defaults: volume 100, a free aspect ratio and preview off.
  EXPECT_EQ(d->videos[0].volume, 100u);
  EXPECT_EQ(d->videos[0].aspectRatio, AspectRatioLock::Free);
  EXPECT_FALSE(d->videos[0].previewContent);
  EXPECT_EQ(d->videos[0].sourceUrl, "rtsp://c.example/s");
}

TEST(DesignJson, EveryEnumerationSpellingRoundTrips) {
  struct Case {
    const char* pointer;  // where in base_design() the value goes
    std::vector<const char*> spellings;
  };
  // Each spelling is written at its pointer. For /overlay/kind the assignment creates the overlay
  // object, which base_design lacks.
  const std::vector<Case> cases = {
      {"/background/kind", {"color", "image", "html"}},
      {"/overlay/kind", {"image", "html"}},
      {"/layoutMode", {"background", "overlay", "neither"}},
      {"/widgets/0/kind", {"html", "rss"}},
      {"/widgets/0/titleFontSize", {"extraSmall", "small", "medium", "large", "extraLarge"}},
      {"/widgets/0/leadFontSize", {"extraSmall", "small", "medium", "large", "extraLarge"}},
      {"/widgets/0/pictureLocation", {"none", "left", "top", "right", "background"}},
      {"/videos/0/aspectRatio", {"4:3", "16:9", "21:9", "free"}},
  };
  for (const auto& c : cases) {
    for (const char* s : c.spellings) {
      Json j = base_design();
      j[Json::json_pointer(c.pointer)] = s;
      auto d = design_from_json(j);
      ASSERT_TRUE(d) << c.pointer << "=" << s << ": " << d.error();
      // The value must come back from design_to_json with the identical spelling, so every
      // accepted spelling is also the one written.
      EXPECT_EQ(design_to_json(*d)[Json::json_pointer(c.pointer)], s) << c.pointer;
    }
  }
}

TEST(DesignJson, ErrorsNameTheKeyAndWhereItIs) {
  struct Case {
    const char* pointer;  // value to replace, or to remove when `value` is discarded
    Json value;           // discarded = remove the key
    std::vector<const char*> expected_parts;
  };
  // A discarded value marks a case that removes the key instead of setting it.
  const Json remove = Json(Json::value_t::discarded);
  // An error must contain every listed part, and keys are named as dotted paths with array indexes
  // such as widgets[1].url. The range cases sit just past each limit: 4294967296 is 2^32 for u32,
  // 256 for u8, and 2147483648 and −2147483649 fall just outside i32.
  const std::vector<Case> cases = {
      {"/background", remove, {"missing key `background`"}},
      {"/id", remove, {"missing key `id`"}},
      {"/name", remove, {"missing key `name`"}},
      {"/background/kind", remove, {"missing key `background.kind`"}},
      {"/widgets/1/url", remove, {"missing key `widgets[1].url`"}},  // an RSS widget needs it too
      {"/widgets/0/id", remove, {"`widgets[0].id`"}},
      {"/widgets/0/x", remove, {"`widgets[0].x`"}},
      {"/widgets/0/height", remove, {"`widgets[0].height`"}},
      {"/videos/0/sourceUrl", remove, {"missing key `videos[0].sourceUrl`"}},
      {"/videos/0/width", remove, {"`videos[0].width`"}},
      // Enumerations: exact spellings only, and the error lists them.
      {"/widgets/1/kind", "RSS", {"`widgets[1].kind`", "\"html\", \"rss\"", "\"RSS\""}},
      {"/background/kind", "solid", {"`background.kind`", "\"color\", \"image\", \"html\""}},
      {"/layoutMode", "Overlay", {"`layoutMode`", "\"background\", \"overlay\", \"neither\""}},
      {"/widgets/0/titleFontSize", "huge", {"\"extraSmall\", \"small\", \"medium\", \"large\", \"extraLarge\""}},
      {"/widgets/0/pictureLocation", 3, {"`widgets[0].pictureLocation`", "\"none\", \"left\""}},
      {"/videos/0/aspectRatio", "16/9", {"`videos[0].aspectRatio`", "\"4:3\", \"16:9\", \"21:9\", \"free\""}},
      // Integers: fractions (even whole-valued ones), strings and out-of-range values.
      {"/targetWidth", 1920.0, {"`targetWidth`", "u32"}},
      {"/targetWidth", 12.5, {"`targetWidth`"}},
      {"/targetWidth", "1920", {"`targetWidth`"}},
      {"/targetWidth", -1, {"`targetWidth`"}},
      {"/targetHeight", 4294967296LL, {"`targetHeight`"}},
      {"/background/mode", 256, {"`background.mode`", "u8"}},
      {"/background/mode", -1, {"`background.mode`"}},
      {"/widgets/0/x", 2147483648LL, {"`widgets[0].x`", "i32"}},
      {"/widgets/0/y", -2147483649LL, {"`widgets[0].y`"}},
      {"/widgets/0/intervalSeconds", -3, {"`widgets[0].intervalSeconds`"}},
      {"/videos/0/volume", 50.0, {"`videos[0].volume`"}},
      // Booleans are strict.
      {"/widgets/0/autoReload", 1, {"`widgets[0].autoReload`"}},
      {"/widgets/0/previewContent", "true", {"`widgets[0].previewContent`"}},
      // Strings are strings; null is not a missing key.
      {"/name", 5, {"`name`", "string"}},
      {"/background/color", nullptr, {"`background.color`"}},
      // Wrong shapes.
      {"/background", "color", {"`background`", "object"}},
      {"/widgets", Json::object(), {"`widgets`", "array"}},
      {"/videos/0", 7, {"`videos[0]`", "object"}},
  };
  for (const auto& c : cases) {
    Json j = base_design();
    Json::json_pointer ptr(c.pointer);
    // Removal erases the last pointer token from its parent. Every removal case points into an
    // object, never at an array element.
    if (c.value.is_discarded())
      j[ptr.parent_pointer()].erase(ptr.back());
    else
      j[ptr] = c.value;
    // Every case must be refused, and matching by parts lets the surrounding wording vary.
    auto d = design_from_json(j);
    ASSERT_FALSE(d) << c.pointer << " should be refused";
    for (const char* part : c.expected_parts)
      EXPECT_NE(d.error().find(part), std::string::npos) << c.pointer << ": \"" << d.error() << "\" lacks " << part;
  }
}

TEST(DesignJson, ALongValueInAnErrorIsCutBetweenCharacters) {
  // Two-byte characters from the second byte on: a cut at a fixed byte count lands inside one.
  for (std::string lead : {"o", "oo"}) {
    Json j = base_design();
    std::string value = lead;
    for (int i = 0; i < 40; ++i) value += "\u00BC";
    j["layoutMode"] = value;
    auto d = design_from_json(j);
    ASSERT_FALSE(d);
    // utf8_lossy leaves valid UTF-8 unchanged, so equality means the shortened error holds no
    // broken character.
    EXPECT_EQ(qs::text::utf8_lossy(d.error()), d.error()) << "not UTF-8: " << d.error();
    // The quoted value starts as given and ends on a whole U+00BC just before the ellipsis.
    EXPECT_NE(d.error().find("found \"" + lead + "\u00BC\u00BC"), std::string::npos) << d.error();
    EXPECT_NE(d.error().find("\u00BC..."), std::string::npos) << d.error();
  }
}

TEST(DesignJson, RangeLimitsAreAccepted) {
  Json j = base_design();
  // Exact limits are accepted unchanged: the u32 maximum 4294967295, a height of 0, the u8 maximum
  // 255, and both ends of i32.
  j["targetWidth"] = 4294967295u;
  j["targetHeight"] = 0;
  j["background"]["mode"] = 255;
  j["widgets"][0]["x"] = -2147483648LL;
  j["widgets"][0]["y"] = 2147483647;
  // bottomMarginPx is signed, so −1 is in range.
  j["widgets"][0]["bottomMarginPx"] = -1;
  auto d = design_from_json(j);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->targetWidth, 4294967295u);
  EXPECT_EQ(d->background.mode, 255);
  EXPECT_EQ(d->widgets[0].x, -2147483648LL);
  EXPECT_EQ(d->widgets[0].y, 2147483647);
  EXPECT_EQ(d->widgets[0].bottomMarginPx, -1);
}

TEST(DesignJson, UnknownKeysAreIgnored) {
  Json j = base_design();
  // Keys the model lacks, including a stray path under background, are dropped without error and
  // are not written back.
  j["background"]["fit"] = "cover";
  j["background"]["path"] = "/old/place.png";
  j["futureKey"] = {1, 2};
  j["widgets"][0]["extra"] = nullptr;
  auto d = design_from_json(j);
  ASSERT_TRUE(d) << d.error();
  Json out = design_to_json(*d);
  EXPECT_FALSE(out.contains("futureKey"));
  EXPECT_FALSE(out["background"].contains("fit"));
}

TEST(DesignJson, WritesEveryKeyInTableOrder) {
  auto d = design_from_json(base_design());
  ASSERT_TRUE(d) << d.error();
  Json out = design_to_json(*d);
  // Keys are written in a fixed order whatever the input order, and every field is written,
  // defaults included.
  EXPECT_EQ(keys_of(out), (std::vector<std::string>{"id", "name", "targetWidth", "targetHeight", "rotationDirection",
                                                    "frameRate", "background", "overlay", "layoutMode", "widgets",
                                                    "videos"}));
  EXPECT_EQ(keys_of(out["background"]), (std::vector<std::string>{"kind", "color", "imagePath", "mode", "htmlUrl"}));
  EXPECT_EQ(keys_of(out["overlay"]),
            (std::vector<std::string>{"kind", "imagePath", "htmlUrl", "x", "y", "width", "height"}));
  EXPECT_EQ(keys_of(out["widgets"][0]),
            (std::vector<std::string>{"id", "kind", "x", "y", "width", "height", "url", "previewContent",
                                      "suppressPopups", "autoReload", "titleFontSize", "leadFontSize",
                                      "intervalSeconds", "pictureLocation", "bottomMarginPx"}));
  EXPECT_EQ(keys_of(out["videos"][0]), (std::vector<std::string>{"id", "x", "y", "width", "height", "sourceUrl",
                                                                 "volume", "aspectRatio", "previewContent"}));
  // Defaults are written out, with their values.
  EXPECT_EQ(out.dump(),
            R"({"id":"d-1","name":"Lobby","targetWidth":1920,"targetHeight":1080,"rotationDirection":"90",)"
            R"("frameRate":"60p","background":{"kind":"color","color":"#000000","imagePath":"","mode":3,"htmlUrl":""},)"
            R"("overlay":{"kind":"image","imagePath":"","htmlUrl":"","x":0,"y":0,"width":0,"height":0},)"
            R"("layoutMode":"background","widgets":[{"id":"w-1","kind":"html","x":0,"y":0,"width":100,"height":50,)"
            R"("url":"https://a.example","previewContent":false,"suppressPopups":false,"autoReload":false,)"
            R"("titleFontSize":"medium","leadFontSize":"medium","intervalSeconds":8,"pictureLocation":"top",)"
            R"("bottomMarginPx":0},{"id":"w-2","kind":"rss","x":10,"y":20,"width":300,"height":200,)"
            R"("url":"https://b.example/feed","previewContent":false,"suppressPopups":false,"autoReload":false,)"
            R"("titleFontSize":"medium","leadFontSize":"medium","intervalSeconds":8,"pictureLocation":"top",)"
            R"("bottomMarginPx":0}],"videos":[{"id":"v-1","x":5,"y":6,"width":640,"height":360,)"
            R"("sourceUrl":"rtsp://c.example/s","volume":100,"aspectRatio":"free","previewContent":false}]})");
  // What was written reads back to the same document.
  auto again = design_from_json(out);
  ASSERT_TRUE(again) << again.error();
  // The written document reads back and is written again identically, so one round trip reaches a
  // fixed point.
  EXPECT_EQ(design_to_json(*again), out);
}

TEST(PlayerJson, DefaultsErrorsAndOrder) {
  // Only the five required keys are given. https defaults to false and the descriptive strings to
  // empty.
  auto p = player_from_json(
      parse(R"({"id":"player-1","name":"Hall","ip":"10.0.0.5","dwsUsername":"admin","dwsPassword":"pw"})"));
  ASSERT_TRUE(p) << p.error();
  EXPECT_FALSE(p->https);
  EXPECT_EQ(p->model, "");
  EXPECT_EQ(p->osVersion, "");
  Json out = player_to_json(*p);
  EXPECT_EQ(keys_of(out), (std::vector<std::string>{"id", "name", "ip", "https", "dwsUsername", "dwsPassword", "model",
                                                    "uniqueId", "bootVersion", "osVersion"}));
  EXPECT_EQ(out["dwsPassword"], "pw");

  // These keys sit at top level, so dropping any one gives exactly "missing key `…`", with no
  // path.
  for (const char* key : {"id", "name", "ip", "dwsUsername", "dwsPassword"}) {
    Json j = out;
    j.erase(key);
    auto r = player_from_json(j);
    ASSERT_FALSE(r) << key;
    EXPECT_EQ(r.error(), std::string("missing key `") + key + "`");
  }
  Json j = out;
  // A string where a boolean belongs is refused, and the error names the key.
  j["https"] = "yes";
  auto r = player_from_json(j);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("`https`"), std::string::npos) << r.error();
  // A document that isn't an object is refused.
  EXPECT_FALSE(player_from_json(Json::array()));
}

TEST(ModelFilenames, BackgroundAndOverlay) {
  struct BgCase {
    BackgroundKind kind;
    const char* imagePath;
    std::optional<std::string> expected;
  };
  // Color always gives bg.png whatever imagePath holds, and Html gives no file. For Image, only a
  // final-component extension of jpg or jpeg, in any case, gives bg.jpg. Anything else falls back
  // to bg.png, including no extension, a trailing dot, jpgx, an empty path or a dot in a folder
  // name.
  const std::vector<BgCase> bg = {
      {BackgroundKind::Color, "", "bg.png"},
      {BackgroundKind::Color, "/x/photo.jpg", "bg.png"},
      {BackgroundKind::Html, "/x/photo.jpg", std::nullopt},
      {BackgroundKind::Image, "/x/photo.jpg", "bg.jpg"},
      {BackgroundKind::Image, "/x/photo.JPEG", "bg.jpg"},
      {BackgroundKind::Image, "/x/photo.JpG", "bg.jpg"},
      {BackgroundKind::Image, "/x/photo.png", "bg.png"},
      {BackgroundKind::Image, "/x/photo.jpg.png", "bg.png"},
      {BackgroundKind::Image, "/x/photo.png.jpg", "bg.jpg"},
      {BackgroundKind::Image, "/x/photo", "bg.png"},
      {BackgroundKind::Image, "/x.jpg/photo", "bg.png"},  // the dot is in a folder, not the file name
      {BackgroundKind::Image, "/x/photo.", "bg.png"},
      {BackgroundKind::Image, "/x/photo.jpgx", "bg.png"},
      {BackgroundKind::Image, "", "bg.png"},
  };
  for (const auto& c : bg) {
    Background b;
    b.kind = c.kind;
    b.imagePath = c.imagePath;
    EXPECT_EQ(b.filename(), c.expected) << to_string(c.kind) << " " << c.imagePath;
  }

  struct OvCase {
    OverlayKind kind;
    const char* imagePath;
    std::optional<std::string> expected;
  };
  // An image overlay gets overlay.png when its path has any character other than whitespace, even
  // with surrounding spaces. An empty or all-whitespace path, or an Html overlay, gives no file.
  const std::vector<OvCase> ov = {
      {OverlayKind::Image, "/x/o.png", "overlay.png"},
      {OverlayKind::Image, "  /x/o.png ", "overlay.png"},
      {OverlayKind::Image, "", std::nullopt},
      {OverlayKind::Image, "   ", std::nullopt},
      {OverlayKind::Image, " \t\n", std::nullopt},
      {OverlayKind::Html, "/x/o.png", std::nullopt},
  };
  for (const auto& c : ov) {
    Overlay o;
    o.kind = c.kind;
    o.imagePath = c.imagePath;
    EXPECT_EQ(o.filename(), c.expected) << to_string(c.kind) << " '" << c.imagePath << "'";
  }
}

TEST(ParseJsonNoDuplicates, RefusesRepeatedKeysAndNamesThem) {
  struct Case {
    const char* text;
    const char* error;  // nullptr = accepted
  };
  const std::vector<Case> cases = {
      {R"({"a":1,"b":2})", nullptr},
      {R"({"a":{"x":1},"b":{"x":1}})", nullptr},  // same key in sibling objects is fine
      {R"([{"a":1},{"a":2}])", nullptr},
      {R"({"a":1,"a":2})", "duplicate key `a`"},
      {R"({"design":{"id":"d","name":"n","id":"e"}})", "duplicate key `id` in `design`"},
      {R"({"widgets":[{"id":"w"},{"id":"w","url":"u","url":"v"}]})", "duplicate key `url` in `widgets[1]`"},
      {R"({"a":[[1,{"k":1,"k":2}]]})", "duplicate key `k` in `a[0][1]`"},
  };
  // A null error means the text must parse. Otherwise the error must match exactly, with the
  // duplicate's path in backticks when it isn't at top level.
  for (const auto& c : cases) {
    auto r = parse_json_no_duplicates(c.text);
    if (c.error == nullptr) {
      EXPECT_TRUE(r) << c.text << ": " << r.error();
    } else {
      ASSERT_FALSE(r) << c.text;
      EXPECT_EQ(r.error(), c.error);
    }
  }
  auto ok = parse_json_no_duplicates(R"({"b":1,"a":2})");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->dump(), R"({"b":1,"a":2})");  // order of the text is kept

  // A truncated document gives the parser's syntax error text, not a duplicate error.
  auto bad = parse_json_no_duplicates("{\"a\":");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("parse error"), std::string::npos) << bad.error();
  EXPECT_FALSE(parse_json_no_duplicates("{\"a\":\"\xff\"}"));  // not UTF-8
}
