/*
 * Keeps one process-wide dialog handler, created on first use; setting a new one swaps it in and
 * returns the old one.
 */
#include "toviDialogSeam.h"

#include <utility>

namespace
{
toviDialogHandler& handler()
{
    static toviDialogHandler current;
    return current;
}
} // namespace

toviDialogHandler toviSetDialogHandler(toviDialogHandler next)
{
    return std::exchange(handler(), std::move(next));
}

toviDialogHandler toviGetDialogHandler()
{
    return handler();
}
