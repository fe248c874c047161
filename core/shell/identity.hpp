#pragma once
// Fixed identity of the application.
#include "shell/version.hpp"  // kAppVersion, kPackageVersion: generated from the project's version

namespace qs::shell {
inline constexpr const char* kProductName = "Quorvanta Signage";
inline constexpr const char* kApplicationId = "com.orbelwerks.quorvanta.signage";
inline constexpr const char* kShortName = "quorvanta-signage";
inline constexpr const char* kAuthor = "Orbelwerks";
inline constexpr const char* kDescription = "Visual designer for BrightSign digital signage layouts";
inline constexpr const char* kWindowLabel = "main";
inline constexpr const char* kWindowTitle = "Signage";
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 800;
}  // namespace qs::shell
