#pragma once
// Fixed identity of the application.
namespace qs::shell {
inline constexpr const char* kProductName = "Quorvanta Signage";
inline constexpr const char* kAppVersion = "35.1028";
inline constexpr const char* kPackageVersion = "35.10.28";
inline constexpr const char* kApplicationId = "com.orbelwerks.quorvanta.signage";
inline constexpr const char* kShortName = "quorvanta-signage";
inline constexpr const char* kAuthor = "Orbelwerks";
inline constexpr const char* kDescription = "Visual designer for BrightSign digital signage layouts";
inline constexpr const char* kWindowLabel = "main";
inline constexpr const char* kWindowTitle = "Signage";
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 800;
}  // namespace qs::shell
