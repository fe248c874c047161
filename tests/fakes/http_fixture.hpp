#pragma once
// Starts tests/fakes/http_fixture.py on 127.0.0.1 for the lifetime of the object.
// Header-only so that test programs and benchmarks can both use it; needs
// QS_SOURCE_DIR. Routes are a JSON object as documented in http_fixture.py and
// can be replaced at any time with set_routes().
//
//   qs::test::HttpFixture server(qs::Json{{"/feed.xml", {{"body", "<rss/>"}}}});
//   auto url = server.url("/feed.xml");  // "http://127.0.0.1:<port>/feed.xml"
//
// For HTTPS, make a TestAuthority (a CA and a server certificate for 127.0.0.1,
// made with the openssl command) and pass it; clients trust it through the
// CA bundle named by CURL_CA_BUNDLE.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/json.hpp"

extern char** environ;

namespace qs::test {

namespace fixture_detail {

inline std::filesystem::path make_temp_dir(const char* prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

inline void write_text(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << text;
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

// Runs a program to its end with standard output and error discarded; its exit status.
inline int run_quietly(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace fixture_detail

// Route helpers: raw bytes travel as base64 because JSON strings must be UTF-8.
inline std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

// [[name, value], ...] for a route's "headers".
inline Json header_list(std::initializer_list<std::pair<const char*, std::string>> headers) {
  Json list = Json::array();
  for (const auto& [name, value] : headers) list.push_back(Json::array({name, value}));
  return list;
}

// A certificate authority that only the tests trust, and a certificate for
// 127.0.0.1 and localhost signed by it. Files live in a temporary directory
// removed with the object.
class TestAuthority {
 public:
  TestAuthority() : dir_(fixture_detail::make_temp_dir("qs-test-ca")) {
    auto p = [&](const char* name) { return (dir_ / name).string(); };
    fixture_detail::write_text(dir_ / "server.ext",
                               "basicConstraints=critical,CA:FALSE\n"
                               "keyUsage=critical,digitalSignature,keyEncipherment\n"
                               "extendedKeyUsage=serverAuth\n"
                               "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
         p("ca.key"), "-out", p("ca.pem"), "-days", "2", "-subj", "/CN=Quorvanta Test Authority", "-addext",
         "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
        {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
         p("server.key"), "-out", p("server.csr"), "-subj", "/CN=127.0.0.1"},
        {"openssl", "x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
         "-CAcreateserial", "-out", p("server.pem"), "-days", "2", "-extfile", p("server.ext")},
    };
    for (const auto& argv : steps)
      if (fixture_detail::run_quietly(argv) != 0) throw std::runtime_error("openssl failed making the test authority");
  }
  ~TestAuthority() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  std::filesystem::path ca_cert() const { return dir_ / "ca.pem"; }
  std::filesystem::path server_cert() const { return dir_ / "server.pem"; }
  std::filesystem::path server_key() const { return dir_ / "server.key"; }

 private:
  std::filesystem::path dir_;
};

class HttpFixture {
 public:
  explicit HttpFixture(const Json& routes = Json::object(), const TestAuthority* tls = nullptr)
      : dir_(fixture_detail::make_temp_dir("qs-http-fixture")), https_(tls != nullptr) {
    set_routes(routes);
    std::vector<std::string> argv = {"/usr/bin/python3", std::string(QS_SOURCE_DIR) + "/tests/fakes/http_fixture.py",
                                     "--routes", (dir_ / "routes.json").string(), "--log",
                                     (dir_ / "requests.jsonl").string()};
    if (tls) {
      argv.insert(argv.end(), {"--cert", tls->server_cert().string(), "--key", tls->server_key().string()});
    }
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    int rc = posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start http_fixture.py");
    }
    std::string line;
    pollfd pfd{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos) {
      if (poll(&pfd, 1, 20000) <= 0) break;
      char buf[64];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    if (!line.starts_with("PORT ")) {
      stop();
      throw std::runtime_error("http_fixture.py did not report its port");
    }
    port_ = std::stoi(line.substr(5));
  }

  ~HttpFixture() {
    stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  HttpFixture(const HttpFixture&) = delete;
  HttpFixture& operator=(const HttpFixture&) = delete;

  int port() const { return port_; }
  std::string origin() const { return (https_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_); }
  std::string url(std::string_view path) const { return origin() + std::string(path); }
  // "127.0.0.1:<port>", the form a host setting takes.
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  void set_routes(const Json& routes) {
    auto tmp = dir_ / "routes.json.new";
    fixture_detail::write_text(tmp, routes.dump());
    std::filesystem::rename(tmp, dir_ / "routes.json");
  }

  // The requests received so far, oldest first: objects with method, target, headers.
  std::vector<Json> requests() const {
    std::vector<Json> out;
    std::ifstream f(dir_ / "requests.jsonl");
    for (std::string line; std::getline(f, line);)
      if (!line.empty()) out.push_back(Json::parse(line));
    return out;
  }

 private:
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      pid_ = -1;
    }
  }

  std::filesystem::path dir_;
  bool https_ = false;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace qs::test
