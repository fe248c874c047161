/*
 * Registers one shell command, "preview_rss_feed", which runs in the background with a feedUrl
 * argument and returns the feed preview as JSON or its error text.
 */
#include "rss/preview.hpp"
#include "shell/module_commands.hpp"
#include "shell/registry.hpp"

namespace qs::rss {
namespace {

shell::Result cmd_preview_rss_feed(shell::CommandContext&, std::string feedUrl) {
  auto result = preview_rss_feed(feedUrl);
  if (!result) return std::unexpected(result.error());
  return to_json(*result);
}

}  // namespace

void register_commands(shell::Registry& reg) {
  reg.add("preview_rss_feed", shell::Runs::Background, &cmd_preview_rss_feed, {"feedUrl"});
}

}  // namespace qs::rss
