/*
 * Test double for shell::Platform whose dialogs answer from queues. A test queues answers with
 * answer_open or answer_save before the code under test runs. Each open or save dialog call
 * appends its request to open_requests or save_requests and takes the oldest queued answer of its
 * own kind. Showing the main window always succeeds, and exit_app does nothing.
 */
#pragma once
// A platform whose dialogs answer from a queue and remember what they were asked.
#include <deque>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "shell/command_context.hpp"

namespace qs::test {

class ScriptedPlatform final : public shell::Platform {
 public:
  void answer_open(shell::DialogAnswer a) { open_answers_.push_back(std::move(a)); }
  void answer_save(shell::DialogAnswer a) { save_answers_.push_back(std::move(a)); }

  std::vector<shell::FileDialogRequest> open_requests;
  std::vector<shell::FileDialogRequest> save_requests;

  std::expected<void, std::string> show_main_window() override { return {}; }
  shell::DialogAnswer open_file_dialog(const shell::FileDialogRequest& req) override {
    return next(open_answers_, open_requests, req);
  }
  shell::DialogAnswer save_file_dialog(const shell::FileDialogRequest& req) override {
    return next(save_answers_, save_requests, req);
  }
  void exit_app(int) override {}

 private:
  shell::DialogAnswer next(std::deque<shell::DialogAnswer>& q, std::vector<shell::FileDialogRequest>& log,
                           const shell::FileDialogRequest& req) {
    std::lock_guard lock(mutex_);
    log.push_back(req);
    // The request is logged before the empty check, so a dialog nobody scripted an answer for
    // still shows up in the log when logic_error is thrown.
    if (q.empty()) throw std::logic_error("dialog shown but no answer scripted");
    auto a = std::move(q.front());
    q.pop_front();
    return a;
  }
  std::mutex mutex_;
  std::deque<shell::DialogAnswer> open_answers_, save_answers_;
};

}  // namespace qs::test
