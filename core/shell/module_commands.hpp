/*
 * Declares one registration function per module namespace, and register_all_commands calls each of
 * them with the same registry. Only a forward declaration of Registry is needed here.
 */
#pragma once
// Each module registers its own commands; the shell only calls these.
namespace qs::shell {
// Declared only, because the functions below take it by reference.
class Registry;
}
namespace qs::config { void register_commands(shell::Registry& reg); }
namespace qs::machine_info { void register_commands(shell::Registry& reg); }
namespace qs::project_file { void register_commands(shell::Registry& reg); }
namespace qs::brs_codegen { void register_commands(shell::Registry& reg); }
namespace qs::upload { void register_commands(shell::Registry& reg); }
namespace qs::rss { void register_commands(shell::Registry& reg); }
namespace qs::frame_check { void register_commands(shell::Registry& reg); }
namespace qs::feedback { void register_commands(shell::Registry& reg); }
namespace qs::update { void register_commands(shell::Registry& reg); }
