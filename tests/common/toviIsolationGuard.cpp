// Linked into every test program. The tests empty and refill the data folder
// of the account they run under; started on their own they would do that to
// the real profiles of whoever runs them. tests/isolated-env.sh (which CTest
// uses) gives each run folders of its own and sets TOVI_TEST_TMP, so a
// program started without it stops before any test runs.

#include <cstdio>
#include <cstdlib>

namespace
{
const bool kIsolated = []
{
    const char* tmp = std::getenv("TOVI_TEST_TMP");
    if (tmp && *tmp)
        return true;
    std::fputs("This test program changes the profiles of the account it runs under.\n"
               "Run it through CTest or tests/isolated-env.sh, which give it folders of its own.\n",
               stderr);
    std::exit(2);
}();
} // namespace
