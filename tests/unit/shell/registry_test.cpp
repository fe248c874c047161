#include <gtest/gtest.h>
#include "shell/registry.hpp"
TEST(Registry, Placeholder) { SUCCEED(); }
