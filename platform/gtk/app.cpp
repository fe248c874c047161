#include "app.hpp"
namespace qs::gtk {
int run_app(int, char**) { return 101; }
}
