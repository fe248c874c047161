// The upload pipeline against simulated players: stages, events, files, failures.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>
#include <mutex>
#include <sstream>
#include <thread>

#include "assets/background_image.hpp"
#include "brs_codegen/compiler.hpp"
#include "fakes/player_sim.hpp"
#include "support/test_support.hpp"
#include "upload/upload.hpp"

namespace qs::upload {
namespace {

using test::PlayerSim;

// Collects events as the page would receive them; safe from any thread.
class EventLog {
 public:
  // Each event is stored as {event, payload}, the same shape the command bridge prints per line.
  // The lambda captures this, so the log must outlive every upload given its emitter. The mutex
  // lets two upload threads append at once.
  EmitFn emitter() {
    return [this](std::string_view event, Json payload) {
      std::lock_guard lock(mutex_);
      events_.push_back(Json{{"event", std::string(event)}, {"payload", std::move(payload)}});
    };
  }
  // Returns the stage names of all events in arrival order, mixing players when several share the
  // log.
  std::vector<std::string> stages() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e["payload"]["stage"]);
    return out;
  }
  std::vector<Json> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  // mutable so the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<Json> events_;
};

// The default simulator accepts these credentials; the wrong-credentials case shows another
// password is refused.
model::Player player_for(const PlayerSim& sim, std::string id = "player-1") {
  model::Player p;
  p.id = std::move(id);
  p.name = "Lobby";
  p.ip = sim.address();
  p.dwsUsername = "admin";
  p.dwsPassword = "SIM0000001";
  return p;
}

// An HTML background and an HTML overlay need no image files, so only the script is sent.
model::Design html_design() {
  model::Design d;
  d.id = "d-1";
  d.name = "Lobby";
  d.background.kind = model::BackgroundKind::Html;
  d.background.htmlUrl = "https://example.com/board";
  d.overlay.kind = model::OverlayKind::Html;
  return d;
}

// Overlay mode with a colour background and an image overlay: two files to send.
model::Design overlay_design(const std::filesystem::path& overlay_file) {
  model::Design d = html_design();
  d.layoutMode = model::LayoutMode::Overlay;
  d.background.kind = model::BackgroundKind::Color;
  d.background.color = "#336699";
  d.overlay.kind = model::OverlayKind::Image;
  d.overlay.imagePath = overlay_file.string();
  d.overlay.width = 400;
  d.overlay.height = 300;
  return d;
}

// Compiles the script the upload is expected to write, with the same video limit of 2 that the
// compile-error test meets. A compile failure is recorded and yields an empty string, which then
// fails the comparison.
std::string expected_script(const model::Design& d) {
  auto s = brs_codegen::compile_with_max_videos(d, 2, 15);
  EXPECT_TRUE(s) << s.error();
  return s.value_or("");
}

std::string bytes_string(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Names of the files the simulator actually stored, in upload order. Only accepted
// /api/v1/files/sd requests count, one file each.
std::vector<std::string> stored_names(const PlayerSim& sim) {
  std::vector<std::string> out;
  for (const auto& e : sim.requests("/api/v1/files/sd"))
    if (e["verdict"] == "ok") out.push_back(e["stored"][0]["name"]);
  return out;
}

// Every request path, rejected ones included; that is why the tests expect /api/v1/info twice at
// the start of each session.
std::vector<std::string> paths(const PlayerSim& sim) {
  std::vector<std::string> out;
  for (const auto& e : sim.requests()) out.push_back(e["path"]);
  return out;
}

using Stages = std::vector<std::string>;

class UploadPipeline : public ::testing::Test {
 protected:
  // Scratch HOME for the image files the tests write.
  test::TempHome home_;
};

TEST(UploadDeviceInfo, ReducesWrappedAndFlatDocuments) {
  // family is in the source document but has no place in the reduced info.
  const Json members = {{"model", "XT1144"}, {"serial", "D7E8"}, {"bootVersion", "8.5.31"},
                        {"FWVersion", "8.5.47"}, {"family", "malibu"}};
  struct Case {
    Json doc;
    std::vector<std::string> want;  // model, uniqueId, bootVersion, osVersion
  };
  // Order: model, serial as uniqueId, bootVersion, and FWVersion as osVersion.
  const std::vector<std::string> full = {"XT1144", "D7E8", "8.5.31", "8.5.47"};
  // data.result is used when it is an object. A document whose data is not an object, or has no
  // result, is read flat. A textual result, a top-level array or null gives all blanks. Non-string
  // values read as empty, and keys match case-sensitively, so top-level Model, uniqueId and
  // osVersion are ignored.
  const Case cases[] = {
      {Json{{"data", {{"result", members}}}}, full},
      {members, full},
      // `data` without `result`: the document itself is the information.
      {Json{{"data", {{"other", 1}}}, {"model", "flat"}}, {"flat", "", "", ""}},
      {Json{{"data", {{"result", {{"model", 4}, {"serial", nullptr}, {"FWVersion", "9"}}}}}}, {"", "", "", "9"}},
      {Json{{"data", {{"result", "text"}}}}, {"", "", "", ""}},
      {Json{{"data", "x"}, {"serial", "S"}}, {"", "S", "", ""}},
      {Json::array({members}), {"", "", "", ""}},
      {Json(nullptr), {"", "", "", ""}},
      {Json{{"Model", "XT"}, {"uniqueId", "U"}, {"osVersion", "o"}}, {"", "", "", ""}},
  };
  for (const auto& c : cases) {
    auto info = reduce_device_info(c.doc);
    EXPECT_EQ((std::vector<std::string>{info.model, info.uniqueId, info.bootVersion, info.osVersion}), c.want)
        << c.doc.dump();
  }
  // to_json emits the four members in this fixed order.
  EXPECT_EQ(to_json(reduce_device_info(members)).dump(),
            R"({"model":"XT1144","uniqueId":"D7E8","bootVersion":"8.5.31","osVersion":"8.5.47"})");
}

TEST(UploadProgress, PayloadHasThreeMembersInOrder) {
  // Members come in the order playerId, stage, message, with the stage written in its hyphenated
  // form.
  EXPECT_EQ(progress_payload("player-9", Stage::UploadingScript).dump(),
            R"({"playerId":"player-9","stage":"uploading-script","message":"Uploading autorun.brs..."})");
  const std::pair<Stage, const char*> messages[] = {
      {Stage::Connecting, "Connecting to player..."},     {Stage::Compiling, "Compiling BrightScript..."},
      {Stage::UploadingBackground, "Uploading background image..."},
      {Stage::UploadingOverlay, "Uploading overlay image..."}, {Stage::Rebooting, "Rebooting player..."},
      {Stage::Done, "Upload complete."},
  };
  // Each listed stage maps to a fixed message.
  for (auto [stage, message] : messages) EXPECT_EQ(stage_message(stage), message);
  // A sink that throws changes nothing.
  emit_progress([](std::string_view, Json) { throw std::runtime_error("page gone"); }, "p", Stage::Done);
}

TEST_F(UploadPipeline, HtmlBackgroundUploadsOnlyTheScript) {
  PlayerSim sim;
  EventLog events;
  auto design = html_design();
  // upload_to_player returns the device info read while connecting; uniqueId here comes from the
  // simulator's serial.
  auto info = upload_to_player(design, player_for(sim), events.emitter());
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(to_json(*info).dump(),
            R"({"model":"XT1144","uniqueId":"SIM0000001","bootVersion":"8.5.31","osVersion":"8.5.47"})");
  // No image stages appear, because an HTML background and overlay send nothing but the script.
  EXPECT_EQ(events.stages(), (Stages{"connecting", "compiling", "uploading-script", "rebooting", "done"}));
  for (const auto& e : events.events()) {
    EXPECT_EQ(e["event"], "upload:progress");
    EXPECT_EQ(e["payload"]["playerId"], "player-1");
  }
  EXPECT_EQ(stored_names(sim), (Stages{"autorun.brs"}));
  EXPECT_EQ(test::read_file(sim.storage() / "autorun.brs"), expected_script(design));
  // The first /api/v1/info appears twice: one rejected attempt and then the accepted retry. The
  // upload and the reboot each go through once.
  EXPECT_EQ(paths(sim), (Stages{"/api/v1/info", "/api/v1/info", "/api/v1/files/sd", "/api/v1/control/reboot"}));
}

TEST_F(UploadPipeline, BackgroundAndOverlayImagesGoFirstAndNoncesCountOn) {
  // Overlay mode with a colour background: both files go up; the script decides what shows.
  PlayerSim sim({"--algorithm", "SHA-256", "--qop", "auth,auth-int"});
  EventLog events;
  auto overlay_file = home_.path() / "logo.png";
  // The explicit length 25 keeps the NUL and the 0xFF byte after it: 8 leading bytes, 15 of text,
  // then those two.
  test::write_file(overlay_file, std::string("\x89PNG\r\n\x1A\n overlay bytes \0\xFF", 25));
  model::Design design = overlay_design(overlay_file);

  auto info = upload_to_player(design, player_for(sim), events.emitter());
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(events.stages(), (Stages{"connecting", "compiling", "uploading-background", "uploading-overlay",
                                     "uploading-script", "rebooting", "done"}));
  EXPECT_EQ(stored_names(sim), (Stages{"bg.png", "overlay.png", "autorun.brs"}));
  // The stored bg.png must equal the bytes resolve_background_image produces for the same colour
  // background.
  auto png = assets::resolve_background_image(design.background);
  ASSERT_TRUE(png) << png.error();
  EXPECT_EQ(test::read_file(sim.storage() / "bg.png"), bytes_string(*png));
  EXPECT_EQ(test::read_file(sim.storage() / "overlay.png"), test::read_file(overlay_file));
  EXPECT_EQ(test::read_file(sim.storage() / "autorun.brs"), expected_script(design));

  // Collected from accepted requests only. The recorded digest uri lacks the /api/v1 prefix seen
  // in the request paths.
  std::vector<std::string> nc, uri;
  for (const auto& e : sim.requests()) {
    if (e["verdict"] != "ok") continue;
    nc.push_back(e["auth"]["nc"]);
    uri.push_back(e["auth"]["uri"]);
  }
  // nc is eight hex digits counting 1 to 5 in request order, so one nonce is reused with an
  // increasing count.
  EXPECT_EQ(nc, (Stages{"00000001", "00000002", "00000003", "00000004", "00000005"}));
  EXPECT_EQ(uri, (Stages{"/info", "/files/sd", "/files/sd", "/files/sd", "/control/reboot"}));
}

TEST_F(UploadPipeline, ImagesReadBeforehandAreTheOnesSent) {
  // A deploy to many players reads each file once; what was read is what every player gets.
  PlayerSim sim;
  auto overlay_file = home_.path() / "logo.png";
  // 16 bytes: 8 leading bytes, 7 of text and a trailing NUL kept by the explicit length.
  const std::string overlay_bytes("\x89PNG\r\n\x1A\n first \0", 16);
  test::write_file(overlay_file, overlay_bytes);
  model::Design design = overlay_design(overlay_file);

  auto images = read_design_images(design);
  ASSERT_TRUE(images) << images.error();
  ASSERT_TRUE(images->background && images->overlay);
  // Deleting the source after reading shows the upload sends the bytes held in images and never
  // rereads the file.
  std::filesystem::remove(overlay_file);
  EventLog events;
  auto info = upload_to_player(design, player_for(sim), events.emitter(), *images);
  ASSERT_TRUE(info) << info.error();
  EXPECT_EQ(stored_names(sim), (Stages{"bg.png", "overlay.png", "autorun.brs"}));
  EXPECT_EQ(test::read_file(sim.storage() / "overlay.png"), overlay_bytes);
  EXPECT_EQ(test::read_file(sim.storage() / "bg.png"), bytes_string(*images->background));

  // Without the file there is nothing to read, and the error names it before anything is sent.
  auto missing = read_design_images(design);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("read overlay image '" + overlay_file.string() + "'"), std::string::npos)
      << missing.error();
  // An HTML background has no image bytes to read, yet the call still succeeds.
  EXPECT_FALSE(read_design_images(html_design())->background);
}

TEST_F(UploadPipeline, ImageBackgroundKeepsItsBytesAndJpegName) {
  struct Case {
    const char* file;
    const char* name;
    std::string content;
  };
  // The stored name follows the extension case-insensitively: .JPEG and .Jpg give bg.jpg, and a
  // file with no extension gets bg.png.
  const std::string jpeg("\xFF\xD8\xFF\xE0 image \0 bytes", 18), png("\x89PNG\r\n\x1A\n image \0 bytes", 23);
  for (const auto& c : {Case{"photo.JPEG", "bg.jpg", jpeg}, Case{"photo.Jpg", "bg.jpg", jpeg}, Case{"art", "bg.png", png}}) {
    SCOPED_TRACE(c.file);
    PlayerSim sim;
    auto path = home_.path() / c.file;
    test::write_file(path, c.content);
    model::Design design = html_design();
    design.background.kind = model::BackgroundKind::Image;
    design.background.imagePath = path.string();
    design.overlay.kind = model::OverlayKind::Image;
    design.overlay.imagePath = "  \t ";  // blanks only: no overlay, no error
    EventLog events;
    auto info = upload_to_player(design, player_for(sim), events.emitter());
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(events.stages(),
              (Stages{"connecting", "compiling", "uploading-background", "uploading-script", "rebooting", "done"}));
    EXPECT_EQ(stored_names(sim), (Stages{c.name, "autorun.brs"}));
    // The bytes are sent exactly as read.
    EXPECT_EQ(test::read_file(sim.storage() / c.name), test::read_file(path));
  }
}

TEST_F(UploadPipeline, MissingOverlayFileFailsAfterTheBackground) {
  PlayerSim sim;
  EventLog events;
  model::Design design = html_design();
  design.background.kind = model::BackgroundKind::Color;
  design.overlay.kind = model::OverlayKind::Image;
  // The path sits under a directory that does not exist, so the read fails with the system's error
  // text appended.
  std::string missing = (home_.path() / "gone" / "overlay.png").string();
  design.overlay.imagePath = missing;
  auto info = upload_to_player(design, player_for(sim), events.emitter());
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error(), fmt::format("read overlay image '{}': No such file or directory", missing));
  // The background goes up before the overlay is read. One file is therefore already stored when
  // the upload stops, and no reboot is sent.
  EXPECT_EQ(events.stages(), (Stages{"connecting", "compiling", "uploading-background"}));
  EXPECT_EQ(stored_names(sim), (Stages{"bg.png"}));
  EXPECT_TRUE(sim.requests("/api/v1/control/reboot").empty());
}

TEST_F(UploadPipeline, RebootErrorComesAfterAllFilesWereWritten) {
  // The reboot route answers 500 with a body, which the error reports as "HTTP <status>: <body>".
  PlayerSim sim({"--fail", "/api/v1/control/reboot=500", "--fail-body", "reboot refused"});
  EventLog events;
  model::Design design = html_design();
  design.background.kind = model::BackgroundKind::Color;
  auto info = upload_to_player(design, player_for(sim), events.emitter());
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error(), "HTTP 500: reboot refused");
  // rebooting is emitted but done is not, and both files are already stored.
  EXPECT_EQ(events.stages(), (Stages{"connecting", "compiling", "uploading-background", "uploading-script",
                                     "rebooting"}));
  EXPECT_EQ(stored_names(sim), (Stages{"bg.png", "autorun.brs"}));
}

TEST_F(UploadPipeline, CompileErrorLeavesThePlayerUntouched) {
  PlayerSim sim;
  EventLog events;
  model::Design design = html_design();
  // Three video windows, one more than the compiler allows.
  design.videos.resize(3);
  for (auto& v : design.videos) {
    v.width = v.height = 100;
    v.sourceUrl = "rtsp://camera/stream";
  }
  auto info = upload_to_player(design, player_for(sim), events.emitter());
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error(), "at most 2 video windows are supported, got 3");
  // Connecting comes before compiling, so the info requests still happen, but nothing is stored or
  // rebooted.
  EXPECT_EQ(events.stages(), (Stages{"connecting", "compiling"}));
  EXPECT_EQ(paths(sim), (Stages{"/api/v1/info", "/api/v1/info"}));
}

using qs::test::unused_port;

TEST_F(UploadPipeline, BadPlayerInputEndsBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> sim_args;  // empty: no simulator
    std::string ip;                     // overrides the simulator's address when set
    std::string password;
    std::string error;  // exact, or a prefix ending in ": "
  };
  // A port nothing listens on, for the unreachable case.
  std::string dead = "127.0.0.1:" + std::to_string(unused_port());
  // In the garbled header, counting from the D at 0, the n of nonce sits at offset 17. The
  // 401-loop challenge offers no qop, and its result matches wrong credentials.
  const Case cases[] = {
      {"address that makes no URL", {}, "player one", "SIM0000001", "build request for http://player one/api/v1/info: "},
      {"unreachable", {}, dead, "SIM0000001", "GET http://" + dead + "/api/v1/info: "},
      {"wrong credentials", {"--qop", "auth"}, "", "nope",
       "authentication failed (invalid DWS username or password)"},
      {"other scheme", {"--challenge", "Basic realm=\"x\""}, "", "SIM0000001",
       "parse WWW-Authenticate header: no Digest challenge (offered: Basic)"},
      {"garbled challenge", {"--challenge", "Digest realm=\"x\" nonce"}, "", "SIM0000001",
       "parse WWW-Authenticate header: unexpected character 'n' at offset 17"},
      {"401 loop", {"--challenge", "Digest realm=\"x\", nonce=\"y\""}, "", "SIM0000001",
       "authentication failed (invalid DWS username or password)"},
      {"body over 10 MiB", {"--oversize", "/api/v1/info"}, "", "SIM0000001", "read response body from http://"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<PlayerSim> sim;
    model::Player player;
    player.id = "player-x";
    player.dwsUsername = "admin";
    player.dwsPassword = c.password;
    if (!c.sim_args.empty()) {
      sim.emplace(c.sim_args);
      player.ip = sim->address();
    }
    if (!c.ip.empty()) player.ip = c.ip;
    EventLog events;
    auto info = upload_to_player(html_design(), player, events.emitter());
    ASSERT_FALSE(info);
    if (c.error.ends_with(": ") || c.error.ends_with("http://")) {
      EXPECT_EQ(info.error().rfind(c.error, 0), 0u) << info.error();
      EXPECT_GT(info.error().size(), c.error.size());
    } else {
      EXPECT_EQ(info.error(), c.error);
    }
    // Every case ends while connecting, so no later stage is emitted and no file is stored.
    EXPECT_EQ(events.stages(), (Stages{"connecting"}));
    if (sim) {
      for (const auto& p : paths(*sim)) EXPECT_EQ(p, "/api/v1/info");
      EXPECT_TRUE(stored_names(*sim).empty());
    }
  }
}

TEST_F(UploadPipeline, WrappedAndFlatDocumentsGiveTheSameDeviceInfo) {
  PlayerSim wrapped({"--serial", "W1", "--model", "HD1024"});
  PlayerSim flat({"--serial", "W1", "--model", "HD1024", "--info-format", "flat"});
  // An empty emitter is passed, and the test expects the upload to succeed without any event sink.
  auto a = upload_to_player(html_design(), player_for(wrapped), {});
  auto b = upload_to_player(html_design(), player_for(flat), {});
  ASSERT_TRUE(a) << a.error();
  ASSERT_TRUE(b) << b.error();
  EXPECT_EQ(to_json(*a), to_json(*b));
  EXPECT_EQ(a->model, "HD1024");
  EXPECT_EQ(a->uniqueId, "W1");
}

TEST_F(UploadPipeline, TestConnectionReturnsTheWholeDocument) {
  PlayerSim sim;
  // test_connection returns the info document unreduced, so members such as family and
  // upTimeSeconds survive.
  auto doc = test_connection(player_for(sim));
  ASSERT_TRUE(doc) << doc.error();
  const Json& result = (*doc)["data"]["result"];
  EXPECT_EQ(result["family"], "malibu");
  EXPECT_EQ(result["upTimeSeconds"], 3600);
  EXPECT_EQ(result["FWVersion"], "8.5.47");
  EXPECT_EQ(paths(sim), (Stages{"/api/v1/info", "/api/v1/info"}));
}

TEST_F(UploadPipeline, TwoPlayersAtOnceEachWithItsOwnEvents) {
  // Slow answers make the two uploads overlap for certain.
  PlayerSim a({"--slow", "0.1", "--serial", "A-1"});
  PlayerSim b({"--slow", "0.1", "--serial", "B-2", "--https", "--algorithm", "SHA-512-256"});
  EventLog events;  // one page, one listener: told apart by playerId
  model::Design design = html_design();
  design.background.kind = model::BackgroundKind::Color;
  std::expected<PlayerDeviceInfo, std::string> ra, rb;
  auto pb = player_for(b, "player-b");
  pb.https = true;
  // Both threads share design and the one EventLog. ra and rb are written inside the threads and
  // read only after join.
  std::thread ta([&] { ra = upload_to_player(design, player_for(a, "player-a"), events.emitter()); });
  std::thread tb([&] { rb = upload_to_player(design, pb, events.emitter()); });
  ta.join();
  tb.join();
  ASSERT_TRUE(ra) << ra.error();
  ASSERT_TRUE(rb) << rb.error();
  EXPECT_EQ(ra->uniqueId, "A-1");
  EXPECT_EQ(rb->uniqueId, "B-2");
  std::map<std::string, Stages> per_player;
  for (const auto& e : events.events()) per_player[e["payload"]["playerId"]].push_back(e["payload"]["stage"]);
  Stages want{"connecting", "compiling", "uploading-background", "uploading-script", "rebooting", "done"};
  EXPECT_EQ(per_player["player-a"], want);
  EXPECT_EQ(per_player["player-b"], want);
  EXPECT_EQ(per_player.size(), 2u);
  // Overlapping, not one after the other: both were connecting before either got further.
  auto all = events.events();
  // Six stages per player make twelve events in all.
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all[0]["payload"]["stage"], "connecting");
  EXPECT_EQ(all[1]["payload"]["stage"], "connecting");
  for (auto* sim : {&a, &b}) EXPECT_EQ(stored_names(*sim), (Stages{"bg.png", "autorun.brs"}));
}

// The command as the page (and a user at a terminal) runs it.
TEST_F(UploadPipeline, InvokeDeploysOverHttpAndHttpsWithEveryAlgorithm) {
  // A minimal design with a colour background, so bg.png and the script are sent.
  const Json design = {{"id", "d-1"},
                       {"name", "Lobby"},
                       {"background", {{"kind", "color"}, {"color", "#204080"}}}};
  // Two schemes times six digest algorithms: twelve simulator runs.
  for (bool https : {false, true}) {
    for (const char* algorithm :
         {"MD5", "MD5-sess", "SHA-256", "SHA-256-sess", "SHA-512-256", "SHA-512-256-sess"}) {
      SCOPED_TRACE(fmt::format("{} {}", https ? "https" : "http", algorithm));
      std::vector<std::string> args = {"--algorithm", algorithm};
      if (https) args.push_back("--https");
      PlayerSim sim(args);
      Json player = {{"id", "player-7"},        {"name", "Sim"},           {"ip", sim.address()},
                     {"https", https},          {"dwsUsername", "admin"}, {"dwsPassword", "SIM0000001"}};
      // In command form, events arrive on stderr as one JSON object per line, and the device info
      // arrives on stdout.
      auto r = test::invoke("upload_to_player", Json{{"design", design}, {"player", player}}.dump());
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(Json::parse(r.out),
                Json::parse(R"({"model":"XT1144","uniqueId":"SIM0000001","bootVersion":"8.5.31","osVersion":"8.5.47"})"));
      Stages stages;
      std::istringstream lines(r.err);
      for (std::string line; std::getline(lines, line);) {
        auto e = Json::parse(line);
        EXPECT_EQ(e["event"], "upload:progress");
        EXPECT_EQ(e["payload"]["playerId"], "player-7");
        stages.push_back(e["payload"]["stage"]);
      }
      EXPECT_EQ(stages, (Stages{"connecting", "compiling", "uploading-background", "uploading-script", "rebooting",
                                "done"}));
      EXPECT_EQ(stored_names(sim), (Stages{"bg.png", "autorun.brs"}));
      // The last reboot request recorded was accepted.
      EXPECT_EQ(sim.requests("/api/v1/control/reboot").back()["verdict"], "ok");
    }
  }
  // test_connection hands back the document untouched.
  PlayerSim sim({"--info-format", "flat"});
  Json player = {{"id", "p"}, {"name", "n"}, {"ip", sim.address()}, {"dwsUsername", "admin"},
                 {"dwsPassword", "SIM0000001"}};
  // With the flat format, stdout is the document as the simulator sent it, so family is at the
  // top. No progress events are emitted, leaving stderr empty.
  auto r = test::invoke("test_connection", Json{{"player", player}}.dump());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out)["family"], "malibu");
  EXPECT_TRUE(r.err.empty()) << r.err;
}

}  // namespace
}  // namespace qs::upload
