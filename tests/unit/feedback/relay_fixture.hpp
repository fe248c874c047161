/*
 * Builds what the feedback tests run against: a set of throwaway certificates made once per
 * process with the openssl command, a guard that swaps environment variables and puts them back,
 * and a Python SMTPS relay started as a child process. Relay's constructor calls pki() to find the
 * certificate and key it passes to the script. It then reads the port the script prints.
 * Afterwards it reads back what the script wrote to its output directory: one JSON summary and one
 * raw file per message, an auth log and stderr. env() joins the two by pointing the application at
 * the relay's port and trusting only the test authority.
 */
#pragma once
// A real SMTPS relay for the feedback tests (tests/fakes/smtp_server.py) and
// the test authority it presents certificates from. The authority is made
// afresh with openssl in every test process and trusted only through
// CURL_CA_BUNDLE, the variable the application honours for extra trust.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/json.hpp"
#include "support/test_support.hpp"

namespace qs::test::feedback {

namespace fs = std::filesystem;

inline fs::path make_temp_dir(const char* prefix) {
  // mkdtemp rewrites the six trailing X's in place, which is why the string's own writable buffer
  // is passed; prefix "qs-pki" yields qs-pki- plus six random characters under the system temp
  // directory.
  std::string tmpl = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

inline void run_checked(const std::vector<std::string>& argv) {
  auto r = run_process(argv);
  // The message names only the program and its first argument, e.g. "openssl req failed:",
  // followed by its stderr, so argv needs at least two entries.
  if (r.status != 0) throw std::runtime_error(argv[0] + " " + argv[1] + " failed: " + r.err);
}

// Two authorities: "ca" (trusted by the tests) and "rogue" (trusted by no one).
// Leaf certificates: relay (127.0.0.1 and localhost, from ca), wrong_name
// (relay.invalid only, from ca), rogue (127.0.0.1, from rogue).
struct Pki {
  // Each file is found by stem: <stem>.pem holds the certificate and <stem>.key its unencrypted
  // private key; the trusted authority uses the stem "ca".
  fs::path dir;
  fs::path ca() const { return dir / "ca.pem"; }
  fs::path cert(const std::string& leaf) const { return dir / (leaf + ".pem"); }
  fs::path key(const std::string& leaf) const { return dir / (leaf + ".key"); }
};

// The function-local static runs the openssl commands only on the first call, and the language
// makes that initialisation happen once even with concurrent callers; if it throws, the next call
// tries again.
inline const Pki& pki() {
  struct Holder {
    Pki p;
    Holder() {
      p.dir = make_temp_dir("qs-pki");
      const auto d = p.dir.string() + "/";
      auto authority = [&](const std::string& name, const std::string& cn) {
        // Self-signed P-256 authority valid for two days, marked CA:TRUE with keyCertSign so it
        // can sign the leaves; -nodes leaves the key without a passphrase so the relay can load
        // it.
        run_checked({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", d + name + ".key", "-out", d + name + ".pem", "-days", "2", "-subj", "/CN=" + cn,
                     "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
      };
      // Each leaf takes three steps: an extension file with its subjectAltName and serverAuth
      // usage, then a key and signing request, then signing with the issuer's key. Host checks
      // compare against the SAN, so wrong_name, with only a DNS name, fails against the IP
      // literal.
      auto leaf = [&](const std::string& name, const std::string& issuer, const std::string& san) {
        write_file(d + name + ".ext",
                   "subjectAltName=" + san + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        run_checked({"openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", d + name + ".key", "-out", d + name + ".csr", "-subj", "/CN=" + name});
        // -CAcreateserial writes a serial file beside the issuer in the same directory, so it is
        // removed with the rest.
        run_checked({"openssl", "x509", "-req", "-in", d + name + ".csr", "-CA", d + issuer + ".pem", "-CAkey",
                     d + issuer + ".key", "-CAcreateserial", "-out", d + name + ".pem", "-days", "2", "-extfile",
                     d + name + ".ext"});
      };
      // Authorities come first because each leaf call reads its issuer's .pem and .key.
      authority("ca", "Quorvanta Test Authority");
      authority("rogue-ca", "Rogue Authority");
      leaf("relay", "ca", "IP:127.0.0.1,DNS:localhost");
      leaf("wrong_name", "ca", "DNS:relay.invalid");
      leaf("rogue", "rogue-ca", "IP:127.0.0.1");
    }
    // Runs at static destruction after all tests; the error_code overload keeps a failed removal
    // from throwing out of a destructor.
    ~Holder() {
      std::error_code ec;
      fs::remove_all(p.dir, ec);
    }
  };
  static Holder h;
  return h.p;
}

using EnvVars = std::map<std::string, std::optional<std::string>>;

// Sets environment variables for its lifetime (an empty optional unsets one).
class ScopedEnv {
 public:
  // Each variable's value before the change is saved first, so the destructor restores ones that
  // were set and unsets ones that were absent. Nested guards over the same name unwind correctly
  // because scoped lifetimes end in reverse order.
  explicit ScopedEnv(const std::map<std::string, std::optional<std::string>>& vars) {
    for (const auto& [k, v] : vars) {
      const char* old = std::getenv(k.c_str());
      // A null getenv is kept as nullopt so that restoring unsets the variable instead of setting
      // it to an empty string.
      saved_[k] = old ? std::optional<std::string>(old) : std::nullopt;
      if (v) setenv(k.c_str(), v->c_str(), 1);
      else unsetenv(k.c_str());
    }
  }
  ~ScopedEnv() {
    for (const auto& [k, v] : saved_) {
      if (v) setenv(k.c_str(), v->c_str(), 1);
      else unsetenv(k.c_str());
    }
  }
  // Copying is deleted so two guards cannot both restore the same saved values.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

inline Json read_json(const fs::path& p) { return Json::parse(read_file(p)); }

inline fs::path smtp_fake() { return source_dir() / "tests" / "fakes" / "smtp_server.py"; }

// Python's reading of a message file (see smtp_server.py for the summary's shape).
inline Json parse_with_python(const std::string& message) {
  // The script's parse command takes a path, so the message goes through a file in a fresh
  // directory; the directory is removed before the status is checked, so it is gone even when
  // parsing fails.
  const fs::path dir = make_temp_dir("qs-mail");
  write_file(dir / "m.eml", message);
  auto r = run_process({"/usr/bin/python3", smtp_fake().string(), "parse", (dir / "m.eml").string()});
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (r.status != 0) throw std::runtime_error("parse failed: " + r.err);
  return Json::parse(r.out);
}

struct RelayOptions {
  std::string leaf = "relay";
  // Handed to the script as --mechanisms, the list of AUTH mechanisms it offers.
  std::string mechanisms = "PLAIN,LOGIN";
  std::string user = "relayusr";
  std::string password = "s3cret-pass-14";
};

class Relay {
 public:
  // out_ is made in the initialiser list, after options_ by declaration order, so the log path and
  // --out directory exist before the child starts.
  explicit Relay(RelayOptions o = {}) : options_(std::move(o)), out_(make_temp_dir("qs-relay")) {
    int in[2], out[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child; dup2 onto 0 and 1 gives the child
    // copies without that flag.
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    const std::string log = (out_ / "server.log").string();
    // stderr goes to server.log so start-up failures and log() can show it.
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argv{"/usr/bin/python3", smtp_fake().string(), "serve",
                                  "--cert", pki().cert(options_.leaf).string(),
                                  "--key", pki().key(options_.leaf).string(),
                                  "--user", options_.user, "--password", options_.password,
                                  "--out", out_.string(), "--mechanisms", options_.mechanisms};
    std::vector<char*> args;
    // The char pointers point into argv's strings, which must outlive the spawn call.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    // posix_spawn does not search PATH, hence the full interpreter path; the child inherits the
    // current environment.
    int rc = posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), ::environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent drops the child's ends so that reading out[0] sees end-of-file if the child dies
    // before printing, instead of blocking.
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    if (rc != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start the relay");
    }
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The script's first stdout line is its port. Chunks are appended until a newline appears;
    // each poll waits up to 20 seconds, and a timeout, error or end-of-file ends the loop. For
    // example, "433" then "21\n" join into "43321\n".
    while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
      char buf[64];
      ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    if (line.find('\n') == std::string::npos) throw std::runtime_error("relay did not start: " + read_file(log));
    // stoi stops at the newline, so "43321\n" gives 43321.
    port_ = std::stoi(line);
  }
  ~Relay() {
    // Stdin is closed and SIGTERM sent, then waitpid reaps the child so no zombie remains; the
    // directory is removed only after the child can no longer write to it.
    close(stdin_);
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    std::error_code ec;
    fs::remove_all(out_, ec);
  }
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;

  int port() const { return port_; }
  const RelayOptions& options() const { return options_; }

  // The environment that points the application at this relay.
  std::map<std::string, std::string> env(const std::string& feedback = "feedback@quorvanta.test") const {
    // The host is the IP literal, so the presented certificate must name that IP in its SAN; trust
    // comes only from CURL_CA_BUNDLE pointing at the test authority.
    return {{"QS_SMTP_HOST", "127.0.0.1"},
            {"QS_SMTP_PORT", std::to_string(port_)},
            {"QS_SMTP_USER", options_.user},
            {"QS_SMTP_PASSWORD", options_.password},
            {"QS_FEEDBACK_ADDRESS", feedback},
            {"CURL_CA_BUNDLE", pki().ca().string()}};
  }

  // Received messages: {"mailFrom", "rcptTos", "login", "message": summary}.
  std::vector<Json> messages() const {
    std::vector<Json> out;
    // Files are numbered from 1, and the loop stops at the first missing number.
    for (int n = 1; fs::exists(out_ / ("msg-" + std::to_string(n) + ".json")); ++n)
      out.push_back(read_json(out_ / ("msg-" + std::to_string(n) + ".json")));
    return out;
  }
  // n is 1-based, matching the msg-N file names.
  std::string raw_message(int n) const { return read_file(out_ / ("msg-" + std::to_string(n) + ".eml")); }

  // Every AUTH attempt: {"mechanism", "login", "success"}.
  std::vector<Json> auth_attempts() const {
    std::vector<Json> out;
    std::string text = read_file(out_ / "auth.jsonl");
    std::size_t start = 0;
    // Each line of auth.jsonl is parsed on its own. The end > start check skips blank lines, and a
    // final newline ends the loop: "{a}\n{b}\n" gives two entries, after which start equals the
    // size.
    while (start < text.size()) {
      auto end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      if (end > start) out.push_back(Json::parse(text.substr(start, end - start)));
      start = end + 1;
    }
    return out;
  }
  std::string log() const { return read_file(out_ / "server.log"); }

 private:
  RelayOptions options_;
  fs::path out_;
  // -1 until posix_spawn fills it in.
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace qs::test::feedback
