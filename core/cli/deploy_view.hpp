#pragma once
// Progress of a deploy on the terminal: one live line per player on a terminal,
// plain lines in a log, JSON results on standard output when asked.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "cli/deploy_run.hpp"

namespace qs::cli {

class DeployView final : public DeployObserver {
 public:
  // `live_columns`: the width of the terminal on standard error when it
  // understands cursor movement, 0 for plain lines.
  DeployView(const std::vector<model::Player>& players, std::size_t live_columns, bool json, std::FILE* out,
             std::FILE* err);
  ~DeployView() override;

  void stage(std::size_t index, std::string_view stage, std::string_view message) override;
  void finished(std::size_t index, const DeployResult& result) override;

 private:
  std::string line(std::size_t index) const;
  void redraw();
  void print_plain(std::size_t index, std::string_view text);

  struct Row {
    std::string name, address, state;
    bool done = false;
  };
  std::vector<Row> rows_;
  std::size_t name_width_ = 0, address_width_ = 0;
  std::size_t columns_;
  bool live_, json_;
  bool drawn_ = false;
  std::FILE* out_;
  std::FILE* err_;
  std::mutex mutex_;
};

}  // namespace qs::cli
